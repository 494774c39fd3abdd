#pragma once

#include "Board.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

namespace tavrolin {

class BoardPanel;
class TForm1;

// One block as assistive technology sees it: a child of the board, named by
// its kind and described by the cells it rests in. Everything is read from
// the board at the moment it is asked for.
class BlockAccessible : public QAccessibleInterface {
public:
    BlockAccessible(BoardPanel* panel, BlockId block);

    BlockId block() const { return block_; }

    // "Large block", "Small block", "Wide block" or "Tall block".
    static QString nameOf(const Block& block);
    // The cells a block of this size covers with its top-left pixel at the
    // place, counted from 1: "Columns 1 and 2, rows 1 and 2", "Column 1, row 3".
    static QString cellsAt(Point place, const Block& block);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // On the screen, wherever the block is now, during a drag too.
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;

private:
    const TForm1* form() const;

    QPointer<BoardPanel> panel_;
    BlockId block_;
};

}  // namespace tavrolin
