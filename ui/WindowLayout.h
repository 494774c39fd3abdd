#pragma once

#include "Geometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Every place and size of the game's window, in window pixels: the window,
// the board, the four markers, the fields, and the title bar the game draws
// itself where it has one. The window, its frame, the benchmarks and the
// tests take them from here.

inline constexpr QSize WindowSize(440, 498);
// Where the window asks to be placed on the screen.
inline constexpr QPoint WindowPlace(192, 114);

inline constexpr QRect BoardArea(40, 16, tavrolin::BoardWidth, tavrolin::BoardHeight);

inline constexpr QRect UpperLeftMarker(8, 8, 25, 25);
inline constexpr QRect UpperRightMarker(408, 8, 25, 25);
inline constexpr QRect LowerLeftMarker(8, 456, 25, 25);
inline constexpr QRect LowerRightMarker(408, 456, 25, 25);

// The two fields the player reads, and the goal line's text. The font is
// fitted to them.
inline constexpr QRect GoalField(81, 472, 192, 17);
inline constexpr QRect CounterField(296, 472, 41, 21);

inline QString goalText() { return QStringLiteral("Slide the large block to all 4 corners"); }

// The hidden diagnostics fields, partly outside the window.
inline constexpr QRect NotesField(416, 64, 241, 113);
inline constexpr QRect Edit1Field(424, 240, 153, 21);
inline constexpr QRect Edit2Field(424, 272, 153, 21);

// The game's own title bar, above the form in its frame.
inline constexpr int TitleBarHeight = 30;
inline constexpr QSize FramedWindowSize(WindowSize.width(), WindowSize.height() + TitleBarHeight);
