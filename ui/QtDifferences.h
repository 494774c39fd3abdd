#pragma once

#include <QtGlobal>

// What the game does differently with the Qt it is built with: each Qt
// behaviour it depends on, named once, with the version it comes from. The
// one place where Qt's version is asked. The macros serve preprocessor
// conditions, where a name Qt lacks must not be compiled; the constants serve
// plain code.

// QAccessibleAnnouncementEvent: a sentence the screen reader speaks without a
// change of focus. From Qt 6.8; before it, the game announces nothing.
#define TAVROLIN_QT_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// QEvent::DevicePixelRatioChange: a widget is told when its window's pixel
// ratio changes, also on the same screen. From Qt 6.6; on every version the
// window's QWindow::screenChanged says it on a change of screen.
#define TAVROLIN_QT_PIXEL_RATIO_EVENT (QT_VERSION >= QT_VERSION_CHECK(6, 6, 0))

namespace qtdifferences {

inline constexpr bool Announcements = TAVROLIN_QT_ANNOUNCEMENTS;

// On Wayland, up to Qt 6.7 a window's size limits bound a size the
// compositor configures for it, so that a maximized or fullscreen size
// outside them is answered with another and the compositor ends the
// connection; from 6.8 the configured size is taken as it is. Qt 6.11
// reports a configure's size before its states, 6.4 and 6.8 after them. The
// game asks no version: its Wayland window has no limits in Qt (it states
// its fixed size to the compositor itself) and acts on a configure once all
// of it has arrived (FrameState).

// QFont::exactMatch crashes on a font of several families in Qt 6.4; not
// seen from 6.8. The game's fonts have several families and it never asks,
// on any version.
inline constexpr bool ExactMatchCrashesOnFamilyLists = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

}  // namespace qtdifferences
