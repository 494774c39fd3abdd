#pragma once

#include <QObject>

class TitledFrame;

// On Wayland, the game's window states its fixed size to the compositor
// (xdg_toplevel's least and largest size, both its own), so that desktops
// which honour it (GNOME's mutter, kwin, sway, labwc) offer no maximize,
// tiling or resize. Sent on Qt's toplevel beside Qt, which knows of no limits:
// Qt up to 6.7 would bound a maximized or fullscreen size by them, and a
// compositor that maximizes all the same (weston) would end the connection
// over the size that does not match. Sent again whenever Qt makes the
// window's toplevel anew, before its first frame. An application-wide event
// filter; does nothing on other platforms.
class WaylandFixedSize : public QObject {
public:
    WaylandFixedSize(TitledFrame& frame, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TitledFrame& frame_;
    void* toplevel_ = nullptr;
};
