#pragma once

#include <QRect>
#include <QString>

// The two fields the player reads, where the window lays them out, and the
// goal line's text. The font is fitted to them.
inline constexpr QRect GoalField(81, 472, 192, 17);
inline constexpr QRect CounterField(296, 472, 41, 21);

inline QString goalText() { return QStringLiteral("Slide the large block to all 4 corners"); }
