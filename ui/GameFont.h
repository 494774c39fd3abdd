#pragma once

#include <QFont>

// The window's font: MS Sans Serif at 11 pixels (8 points at 96 per inch),
// from Wine's free bitmap face where the machine has it, else a scalable sans
// so that no text goes missing.
QFont gameFont();
