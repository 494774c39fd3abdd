#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tavrolin {

// The window opens at its designed place where that keeps it, frame and all,
// wholly inside the available area of the screen it opens on; otherwise at
// the nearest place that does. The frame a window manager adds is known only
// once the window is shown, so the place is checked again when the window is
// first painted, and then left to the user. Where the compositor places
// windows (Wayland), the place is only asked for.
class WindowPlacement : public QObject {
public:
    // Places the window, not yet shown, and watches for its first paint.
    // Owned by the window.
    static void place(QWidget& window, QPoint designed);

    // The place nearest to the frame's own from which it lies wholly inside
    // the area; the area's top-left where it is too large for it.
    static QPoint nearestInside(QRect frame, QRect area);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPlacement(QWidget& window, QPoint designed);
    // Moves the window from the designed place where its frame does not fit.
    void fit();

    QWidget& window_;
    QPoint designed_;
    QPoint asked_;
};

}  // namespace tavrolin
