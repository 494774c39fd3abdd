#pragma once

class TForm1;

// Makes the window readable by assistive technology: interfaces for the
// window, the board with its blocks and the markers, names for the two text
// fields the player reads, and a screen that keeps hidden controls silent.
// Safe to call for every window created.
void installGameAccessibility(TForm1& form);
