/*
 * Presents the panel as a container whose children are interfaces it registers itself, one for
 * each block. Lookups go from a block id through blockIds_ to Qt's registry, so the same block
 * gives the same interface. Child indexes are not stored but read from the board's current
 * stacking order, and without a form there are no children.
 */
#include "BoardAccessible.h"

#include "BlockAccessible.h"
#include "BoardPanel.h"
#include "FormOf.h"

#include <QStringList>

#include <algorithm>

namespace tavrolin {

QString BoardAccessible::freeCells(const TForm1& form) {
    QStringList cells;
    for (const Cell& cell : form.drag().freeCells()) {
        cells.append(QStringLiteral("column %1, row %2").arg(cell.column + 1).arg(cell.row + 1));
    }
    if (cells.isEmpty()) return QStringLiteral("No free cells.");
    // The last cell is split off for the "and": one cell stands alone, three read "a, b and c".
    const QString last = cells.takeLast();
    const QString list =
        cells.isEmpty() ? last : cells.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("Free cells: %1.").arg(list);
}

BoardAccessible::BoardAccessible(BoardPanel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {
    for (BlockId id : AllBlocks) {
        // Registering hands the interface to Qt's registry; the id kept here is needed to find it
        // and to delete it.
        blockIds_[static_cast<std::size_t>(indexOf(id))] =
            QAccessible::registerAccessibleInterface(new BlockAccessible(panel, id));
    }
}

BoardAccessible::~BoardAccessible() {
    // The blocks have no object of their own whose end would free them.
    for (QAccessible::Id id : blockIds_) QAccessible::deleteAccessibleInterface(id);
}

BlockAccessible* BoardAccessible::blockInterface(BlockId block) const {
    // The static cast holds because these ids come only from the constructor, which registers
    // nothing but BlockAccessible.
    return static_cast<BlockAccessible*>(
        QAccessible::accessibleInterface(blockIds_[static_cast<std::size_t>(indexOf(block))]));
}

const Board* BoardAccessible::board() const {
    const auto* form = formOf(widget());
    return form != nullptr ? &form->board() : nullptr;
}

QString BoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return QStringLiteral("Board");
    if (t == QAccessible::Description) {
        const auto* form = formOf(widget());
        if (form != nullptr) return freeCells(*form);
    }
    return QAccessibleWidget::text(t);
}

int BoardAccessible::childCount() const { return board() != nullptr ? BlockCount : 0; }

QAccessibleInterface* BoardAccessible::child(int index) const {
    const Board* game = board();
    if (game == nullptr || index < 0 || index >= BlockCount) return nullptr;
    // The index is a position from back to front, not a block id, so it can mean another block
    // after restacking.
    return blockInterface(game->stackingOrder()[static_cast<std::size_t>(index)]);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const Board* game = board();
    const auto* block = dynamic_cast<const BlockAccessible*>(child);
    // Comparing pointers also turns away a block that belongs to another board's interface.
    if (game == nullptr || block == nullptr || block != blockInterface(block->block())) return -1;
    const auto& order = game->stackingOrder();
    return static_cast<int>(std::find(order.begin(), order.end(), block->block()) - order.begin());
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const Board* game = board();
    if (game == nullptr) return nullptr;
    // Qt asks in screen coordinates, while the board looks up positions within the panel.
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    const auto block = game->ControlAtPos({at.x(), at.y()});
    return block ? blockInterface(*block) : nullptr;
}

}  // namespace tavrolin
