#pragma once

#include "RunningGame.h"
#include "WindowLayout.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <functional>
#include <optional>
#include <string>

namespace tavrolin {

// What the end-to-end tests read off the screen: the game's colours, the
// counter's place in the window, which cells and markers a shot shows, and a
// wait for a shot that shows something.

// The board's colours as the screen shows them.
inline const QColor ShownOlive(128, 128, 0);
inline const QColor ShownLime(0, 255, 0);
inline const QColor ShownYellow(255, 255, 0);
inline constexpr QRect CounterArea = CounterField;

// The whole of the test's X server.
inline QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Takes shots until one satisfies the test, for up to the timeout; returns
// the last.
inline QImage waitForShot(const std::function<QImage()>& take,
                          const std::function<bool(const QImage&)>& test, int timeoutMs,
                          unsigned long pollMs) {
    QDeadlineTimer deadline(timeoutMs);
    QImage image = take();
    while (!test(image) && !deadline.hasExpired()) {
        QThread::msleep(pollMs);
        image = take();
    }
    return image;
}

// Which cells the screen shows covered: '#' where a cell's centre is olive;
// form is where the form's corner stands in the shot.
inline std::string coveredCells(const QImage& image, QPoint form = {}) {
    std::string cells;
    for (int row = 0; row < 5; ++row) {
        if (row > 0) cells += '\n';
        for (int column = 0; column < 4; ++column) {
            const QPoint at = form + RunningGame::cellCentre(column, row);
            cells += image.rect().contains(at) && image.pixelColor(at) == ShownOlive ? '#' : '.';
        }
    }
    return cells;
}

// A board picture as coveredCells reads it: every block's cell a '#'.
inline std::string coveredCells(std::string picture) {
    for (char& c : picture) {
        if (c != '.' && c != '\n') c = '#';
    }
    return picture;
}

// Upper-left, upper-right, lower-left, lower-right: 'L' lime, 'Y' yellow.
inline std::string markerColours(const QImage& image, QPoint form = {}) {
    std::string colours;
    for (const QRect& marker :
         {UpperLeftMarker, UpperRightMarker, LowerLeftMarker, LowerRightMarker}) {
        const QColor colour = image.pixelColor(form + marker.center());
        colours += colour == ShownLime ? 'L' : colour == ShownYellow ? 'Y' : '?';
    }
    return colours;
}

// Where the lime marker shows on the screen, at any scale. Only the marker's
// wide rows count, not the icon's lime dot in the title bar.
inline QRect limeMarker(const QImage& image) {
    QRect lime;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRect row;
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) == 0x00ff00) row |= QRect(x, y, 1, 1);
        }
        if (row.width() >= 19) lime |= row;
    }
    return lime;
}

// The form's top-left corner on the screen at 1x: the lime marker's centre
// lies at 20, 20 of it. Nothing when no lime marker shows at 1x; a form at
// the screen's own corner, as fullscreen puts it, stands at 0, 0.
inline std::optional<QPoint> formOrigin(const QImage& image) {
    const QRect lime = limeMarker(image);
    if (lime.isEmpty() || lime.width() > 30 || lime.height() > 30) return std::nullopt;
    return lime.center() - QPoint(20, 20);
}

}  // namespace tavrolin
