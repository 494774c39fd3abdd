#include "CircleShape.h"

#include <QPainter>

#include <algorithm>

namespace tavrolin {

CircleShape::CircleShape(QColor brush, QWidget* parent) : QWidget(parent), brush_(brush) {
    setFocusPolicy(Qt::NoFocus);
}

void CircleShape::setBrush(QColor brush) {
    if (brush == brush_) return;
    brush_ = brush;
    update();
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int side = std::min(width(), height());
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(brush_);
    if (devicePixelRatioF() > 1) {
        // Smooth where there are device pixels to smooth with; the outline's
        // middle runs half a pixel inside the square, so all of it is inside.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        // The outline is drawn on the square's last row and column, not past them.
        painter.drawEllipse(square.adjusted(0, 0, -1, -1));
    }
}

}  // namespace tavrolin
