#pragma once

// Whether the program draws its own title bar: on Wayland, where the
// compositor leaves title bars to the program (weston, GNOME's mutter) and
// Qt's own title bar would offer maximize.
bool wantsOwnTitleBar();
