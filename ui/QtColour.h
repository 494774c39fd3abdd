/*
 * Turns the game's own colour into an opaque QColor for painting.
 */
#pragma once

#include "Colour.h"

#include <QColor>

namespace tavrolin {

inline QColor toQColor(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace tavrolin
