#pragma once

#include <QObject>

namespace tavrolin {

class CompositorTitleBars;
class TitledFrame;

// What the game tells a Wayland compositor of its window beside Qt, on Qt's
// toplevel, whenever Qt makes it anew, before its first frame: its fixed size
// (xdg_toplevel's least and largest size, both its own), so that desktops
// which honour it (GNOME's mutter, kwin, sway, labwc) offer no maximize,
// tiling or resize, and its wish for the compositor's title bar. Qt itself
// knows of no limits: up to 6.7 it would bound a maximized or fullscreen size
// by them, and a compositor that maximizes all the same (weston) would end
// the connection over the size that does not match. An application-wide
// event filter; does nothing on other platforms.
class WaylandToplevel : public QObject {
public:
    WaylandToplevel(TitledFrame& frame, CompositorTitleBars& titleBars, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The frame's own size, again, after it has changed.
    void stateFixedSize();

private:
    TitledFrame& frame_;
    CompositorTitleBars& titleBars_;
    void* toplevel_ = nullptr;
};

}  // namespace tavrolin
