#pragma once

// Whether the Wayland compositor the program is about to connect to draws
// title bars for its windows: it advertises the xdg-decoration manager
// (kwin, sway, labwc do; weston and GNOME's mutter leave decorations to the
// program). Asked over a short connection of its own, made and closed before
// Qt's, to the same display Qt uses.
class CompositorTitleBars {
public:
    // False where no compositor answers, and where the display is a socket
    // handed to the program (WAYLAND_SOCKET), which only Qt may take.
    static bool offered();
};
