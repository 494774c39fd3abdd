#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrolin {

// The window's font, chosen per screen. The window is laid out for MS Sans
// Serif at 11 pixels (8 points at 96 per inch). Wine's free bitmap face draws
// it exactly where a window pixel is one device pixel; on denser screens Qt
// cannot scale its strike, so a scalable face takes its place at the same
// size, or smaller where the window's texts would not fit their fields.
QFont gameFont(qreal devicePixelRatio);

// Whether the bitmap face is installed and draws at the size the screen needs.
bool bitmapFaceFits(qreal devicePixelRatio);

// The scalable faces tried in order where the bitmap face does not fit; the
// last stands for whatever sans serif face the machine has.
QStringList fallbackFamilies();

// One scalable face at the largest size up to 11 pixels at which the
// instruction and a four-digit move count fit their fields with room to
// spare; none when the face is not installed or fits at no readable size.
std::optional<QFont> fittedFont(const QString& family);

}  // namespace tavrolin
