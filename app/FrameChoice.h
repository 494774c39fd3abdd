#pragma once

// Whether the program draws its own title bar on this platform: on Wayland,
// where weston and GNOME's mutter leave it to the program and Qt's own title
// bar always offers maximize.
bool wantsOwnTitleBar();
