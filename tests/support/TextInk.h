#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <vector>

namespace tavrolin {

// A text's ink in a picture of the window: its dark pixels, which the
// window's button face and the board's colours are all lighter than.

inline bool isInk(QRgb pixel) { return qGray(pixel) < 100; }

// The smallest rectangle holding every ink pixel of the area, in the image's
// pixels; empty where there is none.
inline QRect inkOf(const QImage& image, QRect area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y))) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Each ink pixel of the area, row by row, as a point from the origin.
inline std::vector<QPoint> inkPoints(const QImage& image, QRect area, QPoint origin) {
    std::vector<QPoint> ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y))) ink.push_back(QPoint(x, y) - origin);
        }
    }
    return ink;
}

// How many pixels of the area are ink.
inline int inkPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += isInk(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

}  // namespace tavrolin
