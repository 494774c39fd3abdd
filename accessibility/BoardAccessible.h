#pragma once

#include "Board.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <array>

namespace tavrolin {

class BlockAccessible;
class BoardPanel;
class TForm1;

// Panel1 as assistive technology sees it: "Board", a container of the nine
// blocks, listed in their stacking order from back to front, described by
// its free cells.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardPanel* panel);
    ~BoardAccessible() override;

    // The block's own interface, the same one for the board's whole life.
    BlockAccessible* blockInterface(BlockId block) const;

    // The cells no block rests in, row by row, in the blocks' words:
    // "Free cells: column 3, row 3 and column 4, row 3." A dragged block
    // still rests where it was picked up.
    static QString freeCells(const TForm1& form);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The front-most block under the screen point, as the pointer would find it.
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    const Board* board() const;

    std::array<QAccessible::Id, BlockCount> blockIds_{};
};

}  // namespace tavrolin
