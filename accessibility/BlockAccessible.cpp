/*
 * Answers questions about one block by going from the panel to its form and on to the board,
 * keeping only a guarded panel pointer and the block's id. The description uses the resting place
 * while rect() uses the current one, so the two differ during a drag. Once the form can't be
 * reached, isValid() is false and text and rectangle come back empty.
 */
#include "BlockAccessible.h"

#include "BoardPanel.h"
#include "FormOf.h"

#include <QAccessible>

namespace tavrolin {

namespace {

// Expects first counted from 1: first 3 with 2 cells gives "Columns 3 and 4"; any count but 2
// names the first cell alone.
QString span(const char* one, const char* two, int first, int cells) {
    return cells == 2
               ? QStringLiteral("%1 %2 and %3").arg(QLatin1String(two)).arg(first).arg(first + 1)
               : QStringLiteral("%1 %2").arg(QLatin1String(one)).arg(first);
}

}  // namespace

BlockAccessible::BlockAccessible(BoardPanel* panel, BlockId block) : panel_(panel), block_(block) {}

QString BlockAccessible::nameOf(const Block& block) {
    switch (block.Tag) {
        case LargeSquare: return QStringLiteral("Large block");
        case SmallSquare: return QStringLiteral("Small block");
        case Wide: return QStringLiteral("Wide block");
        case Tall: return QStringLiteral("Tall block");
    }
    return QStringLiteral("Block");
}

QString BlockAccessible::cellsAt(Point place, const Block& block) {
    const auto cell = cellAt(place);
    if (!cell) return QStringLiteral("Between cells");
    // Cells count from 0, so column 2, row 0 with spans 2 and 1 reads "Columns 3 and 4, row 1".
    return span("Column", "Columns", cell->column + 1, block.columnSpan()) + QStringLiteral(", ") +
           span("row", "rows", cell->row + 1, block.rowSpan());
}

const TForm1* BlockAccessible::form() const { return panel_ ? formOf(panel_.data()) : nullptr; }

bool BlockAccessible::isValid() const { return form() != nullptr; }

QWindow* BlockAccessible::window() const {
    return panel_ ? panel_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BlockAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(panel_.data());
}

QString BlockAccessible::text(QAccessible::Text t) const {
    const TForm1* game = form();
    if (game == nullptr) return {};
    const Block& block = game->board().block(block_);
    switch (t) {
        case QAccessible::Name: return nameOf(block);
        case QAccessible::Description: return cellsAt(game->drag().restingPlace(block_), block);
        default: return {};
    }
}

QRect BlockAccessible::rect() const {
    const TForm1* game = form();
    if (game == nullptr) return {};
    // The area is in panel coordinates; only its corner needs mapping to the screen.
    const QRect area = BoardPanel::areaOf(game->board().block(block_));
    return QRect(panel_->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State BlockAccessible::state() const {
    QAccessible::State state;
    state.movable = true;
    // A block whose panel is gone counts as invisible too.
    if (!panel_ || !panel_->isVisible()) state.invisible = true;
    return state;
}

}  // namespace tavrolin
