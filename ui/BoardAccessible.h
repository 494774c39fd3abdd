#pragma once

#include "Board.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <array>

class BlockAccessible;
class BoardPanel;

// Panel1 as assistive technology sees it: "Board", a container of the nine
// blocks, listed in their stacking order from back to front.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardPanel* panel);
    ~BoardAccessible() override;

    // The block's own interface, the same one for the board's whole life.
    BlockAccessible* blockInterface(tavrolin::BlockId block) const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The front-most block under the screen point, as the pointer would find it.
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    const tavrolin::Board* board() const;

    std::array<QAccessible::Id, tavrolin::BlockCount> blockIds_{};
};
