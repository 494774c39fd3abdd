#include "WindowEdge.h"

#include <QPainter>
#include <QRegion>

namespace tavrolin {

WindowEdge::WindowEdge(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QColor WindowEdge::colour(bool active) {
    return active ? QColor(0x60, 0x60, 0x60) : QColor(0x9a, 0x9a, 0x9a);
}

void WindowEdge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(colour(isActiveWindow()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Only the line itself: a repaint inside the window never reaches the edge.
void WindowEdge::resizeEvent(QResizeEvent* event) {
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1))));
    QWidget::resizeEvent(event);
}

}  // namespace tavrolin
