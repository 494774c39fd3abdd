#pragma once

#include <QtGlobal>

namespace tavrolin {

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
// seen from 6.8. The game asks no version: it never asks exactMatch, on any
// release, and tells an installed face from the font database's families
// (GameFont.cpp).

// Qt's AT-SPI bridge has no window:destroy event. Where a screen reader
// listens for it all the same (Orca 51 does, Orca 48 does not), Qt 6.8 and
// later warn of the subscription under qt.accessibility.atspi
// ("Subscription string not handled"), as often as a reader subscribes;
// Qt 6.4 keeps it to its debug output. Nothing else comes of it, and the
// game leaves Qt's warning as it is.
inline constexpr bool BridgeWarnsOfUnknownSubscriptions = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// Qt's AT-SPI bridge, in front of which the game's bridge guard stands
// (accessibility/BridgeGuard.h), as seen in Qt 6.4, 6.8 and 6.11: its
// connection to the accessibility bus is named "a11y"; one virtual object of
// its class AtSpiAdaptor answers every accessible object, each named below
// /org/a11y/atspi/accessible by an id from the upper half of the unsigned
// range; beyond what it introspects it answers each property's getter as a
// method; it answers a call the game makes to itself in the same thread. Of
// a call with an AT-SPI enumeration out of range, 6.4 takes the coordinate
// type for the screen and 6.8 warns; a granularity past a paragraph and a
// scroll to a substring 6.8 warns of. The guard refuses these on every
// release alike. On another Qt it stands guard only where it finds the
// bridge as it knows it, and says which.
inline constexpr int BridgeGuardFirstQt = QT_VERSION_CHECK(6, 4, 0);
inline constexpr int BridgeGuardLastQt = QT_VERSION_CHECK(6, 11, 99);
inline constexpr bool BridgeGuardMadeForThisQt =
    QT_VERSION >= BridgeGuardFirstQt && QT_VERSION <= BridgeGuardLastQt;
inline constexpr const char* BridgeConnectionName = "a11y";
inline constexpr const char* BridgeClassName = "AtSpiAdaptor";

}  // namespace qtdifferences

}  // namespace tavrolin
