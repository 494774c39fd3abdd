#pragma once

namespace tavrolin {

// Makes the game readable by assistive technology: interfaces for the
// window, the board with its blocks, the markers and the read-only fields, a
// screen that keeps hidden controls silent, and from the first interface of
// a window on, what its handlers change; and a guard in front of Qt's AT-SPI
// bridge, on the bus. Call it once the application object
// exists, which installs Qt's own interfaces (the last installed are asked
// first), and before any window does, so that none is ever described
// without it. Safe to call again.
void installGameAccessibility();

}  // namespace tavrolin
