#include "GameIcon.h"

#include "GameIconPixels.h"

#include <QImage>
#include <QPixmap>

namespace tavrolin {

QIcon gameIcon() {
    // Pixels compiled in, one picture per size: a QImage over them needs no
    // decoder, so no image-format plugin is loaded for the icon.
    QIcon icon;
    for (int i = 0; i < gameIconPixelsCount; ++i) {
        const GameIconPixels& size = gameIconPixels[i];
        const QImage image(reinterpret_cast<const uchar*>(size.pixels), size.side, size.side,
                           size.side * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace tavrolin
