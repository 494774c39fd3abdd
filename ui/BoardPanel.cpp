#include "BoardPanel.h"

#include "QtColour.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tavrolin {

BoardPanel::BoardPanel(const Board& board, QWidget* parent) : QWidget(parent), board_(board) {
    setFocusPolicy(Qt::NoFocus);
    // Moves with no button held must arrive too: one during a drag means its
    // release went elsewhere.
    setMouseTracking(true);
    // Everything is painted here; nothing behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect BoardPanel::areaOf(const Block& block) {
    return QRect(block.left, block.top, block.width, block.height);
}

void BoardPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().button());

    // A raised bevel one pixel wide. Filled strips, not lines: a line is
    // centred on its pixel and spreads unevenly on a scaled screen, a strip
    // covers the same device pixels on every edge.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(0, 0, width(), 1, light);
    painter.fillRect(0, 0, 1, height(), light);
    painter.fillRect(0, height() - 1, width(), 1, dark);
    painter.fillRect(width() - 1, 0, 1, height(), dark);

    // Back to front; each block a filled rectangle with a one-pixel black
    // outline. On a scaled screen the outline is a whole number of device
    // pixels, the same on all four sides, rather than 1.5 pixels rounded one
    // way on the left and the other on the right.
    const qreal ratio = devicePixelRatioF();
    const qreal outline = std::max(1, qRound(ratio)) / ratio;
    for (BlockId id : board_.stackingOrder()) {
        const Block& block = board_.block(id);
        const QRect area = areaOf(block);
        if (!area.intersects(dirty)) continue;
        painter.fillRect(area, Qt::black);
        painter.fillRect(QRectF(area).adjusted(outline, outline, -outline, -outline),
                         toQColor(block.fill));
    }
}

void BoardPanel::mousePressEvent(QMouseEvent* event) {
    // A double-click arrives here too (QWidget's default), as a further press.
    const QPoint at = event->position().toPoint();
    const auto block = board_.ControlAtPos({at.x(), at.y()});
    // A left press where no block lies holds the pointer for the board until
    // that button is let go: no block is picked up meanwhile, by any button.
    if (event->button() == Qt::LeftButton) {
        boardHoldsPointer_ = !block.has_value();
    } else if (!event->buttons().testFlag(Qt::LeftButton)) {
        boardHoldsPointer_ = false;
    }
    if (block && !boardHoldsPointer_) {
        emit blockPressed(*block, event->button(), event->globalPosition().toPoint());
    }
}

void BoardPanel::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->buttons(), event->globalPosition().toPoint());
}

void BoardPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) boardHoldsPointer_ = false;
    emit pointerReleased(event->button());
}

}  // namespace tavrolin
