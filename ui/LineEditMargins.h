#pragma once

#include <QMargins>

namespace tavrolin {

// The margins a QLineEdit keeps between its contents rectangle and its text,
// which Qt does not publish: QLineEditPrivate::horizontalMargin (2) and
// verticalMargin (1) in Qt's qlineedit_p.h, the same in every Qt 6 release
// the game is built with. The font is fitted, and a character's place told,
// by the room they leave.
inline constexpr int LineEditHorizontalMargin = 2;
inline constexpr int LineEditVerticalMargin = 1;
inline constexpr QMargins LineEditMargins(LineEditHorizontalMargin, LineEditVerticalMargin,
                                          LineEditHorizontalMargin, LineEditVerticalMargin);

}  // namespace tavrolin
