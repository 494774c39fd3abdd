#pragma once

#include "Geometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace tavrolin {

// Every place and size of the game's window, in window pixels: the window,
// the board, the four markers, the fields, and the title bar the game draws
// itself where it has one. The window, its frame and the benchmarks take
// them from here. The tests find the board, the markers and the fields by
// them, but state the sizes and places they check in numbers of their own,
// so that a slip here shows rather than being copied into the verdict.

inline constexpr QSize WindowSize(440, 498);
// Where the window asks to be placed on the screen.
inline constexpr QPoint WindowPlace(192, 114);

inline constexpr QRect BoardArea(40, 16, BoardWidth, BoardHeight);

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

// The game's own title bar, above the form in its frame, as wide as the
// window: the icon at its left, which opens the window's menu; minimize and
// close together at its right end, each button standing as far off the
// bar's end as off its top; the caption centred in the room between them.
inline constexpr int TitleBarHeight = 30;
inline constexpr int TitleBarMargin = 8;
inline constexpr QRect TitleIconArea(TitleBarMargin, (TitleBarHeight - 16) / 2, 16, 16);
inline constexpr int TitleButtonSide = 24;
inline constexpr int TitleButtonInset = (TitleBarHeight - TitleButtonSide) / 2;
// A button's glyph, this far inside the button on every side.
inline constexpr double TitleGlyphInset = 7.5;

constexpr QRect titleCloseButton(int barWidth) {
    return QRect(barWidth - TitleButtonInset - TitleButtonSide, TitleButtonInset, TitleButtonSide,
                 TitleButtonSide);
}
constexpr QRect titleMinimizeButton(int barWidth) {
    return titleCloseButton(barWidth).translated(-TitleButtonSide, 0);
}
constexpr QRect titleCaption(int barWidth) {
    const int left = TitleIconArea.right() + 1 + TitleBarMargin;
    const int right = titleMinimizeButton(barWidth).left() - TitleBarMargin;
    return QRect(left, 0, right - left, TitleBarHeight);
}
// The frame about a form of this size, with the game's own title bar.
constexpr QSize framedSize(QSize form) {
    return QSize(form.width(), form.height() + TitleBarHeight);
}

}  // namespace tavrolin
