#pragma once

// Makes the game's windows readable by assistive technology: interfaces for
// the window, the board with its blocks and the markers, and a screen that
// keeps hidden controls silent. Safe to call for every window created.
void installGameAccessibility();
