#pragma once

#include "Board.h"

#include <QWidget>

namespace tavrolin {

// The board: paints the blocks in their stacking order and reports pointer
// events on them. Which block lies under the pointer is the board's own hit
// test; the panel holds no state of the game.
class BoardPanel : public QWidget {
    Q_OBJECT

public:
    BoardPanel(const Board& board, QWidget* parent);

    // A rectangle of board pixels as panel coordinates.
    static QRect areaOf(const Block& block);

signals:
    // A press over a block: the front-most one under the pointer. Presses
    // where no block lies are not reported.
    void blockPressed(BlockId block, Qt::MouseButton button, QPoint screenPosition);
    void pointerMoved(Qt::MouseButtons held, QPoint screenPosition);
    void pointerReleased(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Board& board_;
    bool boardHoldsPointer_ = false;
};

}  // namespace tavrolin
