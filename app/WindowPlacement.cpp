#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tavrolin {

WindowPlacement::WindowPlacement(QWidget& window, QPoint designed)
    : QObject(&window), window_(window), designed_(designed) {}

void WindowPlacement::place(QWidget& window, QPoint designed) {
    auto* placement = new WindowPlacement(window, designed);
    placement->fit();
    window.installEventFilter(placement);
}

QPoint WindowPlacement::nearestInside(QRect frame, QRect area) {
    // Left and top win where the frame is wider or taller than the area.
    const int x = std::max(std::min(frame.left(), area.right() + 1 - frame.width()), area.left());
    const int y = std::max(std::min(frame.top(), area.bottom() + 1 - frame.height()), area.top());
    return {x, y};
}

void WindowPlacement::fit() {
    if (window_.isMaximized() || window_.isFullScreen()) return;
    // The screen the designed place lies on, else the one Qt opens windows on.
    QScreen* screen = QGuiApplication::screenAt(designed_);
    if (screen == nullptr) screen = window_.screen();
    if (screen == nullptr) return;
    // The frame as it is now: before the window is shown, the window alone.
    const QRect frame(designed_, window_.frameGeometry().size());
    asked_ = nearestInside(frame, screen->availableGeometry());
    if (asked_ != window_.frameGeometry().topLeft()) window_.move(asked_);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The first paint comes once the window is exposed, in its frame.
    if (watched == &window_ && event->type() == QEvent::Paint) {
        window_.removeEventFilter(this);
        // Only a place the window took is checked again: on Wayland the
        // compositor places windows, wherever they asked to be.
        if (window_.frameGeometry().topLeft() == asked_) fit();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavrolin
