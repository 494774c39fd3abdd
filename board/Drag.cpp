#include "Drag.h"

#include <algorithm>
#include <cstdint>

namespace tavrolin {

bool Drag::press(BlockId block, Point cursor) {
    if (dragging_) return false;
    draggedBlock_ = block;
    board_.BringToFront(block);
    pressCursor_ = cursor;
    const Block& picked = board_.block(block);
    pressPlace_ = {picked.left, picked.top};
    dragging_ = true;
    return true;
}

std::optional<Block> Drag::move(Point cursor) {
    if (!dragging_) return std::nullopt;
    const Block before = board_.block(*draggedBlock_);
    // In 64 bits, where neither the movement nor the sum can overflow.
    const std::int64_t left =
        std::int64_t{pressPlace_.x} + (std::int64_t{cursor.x} - pressCursor_.x);
    const std::int64_t top =
        std::int64_t{pressPlace_.y} + (std::int64_t{cursor.y} - pressCursor_.y);
    board_.moveBlock(*draggedBlock_, {clampToInt(left), clampToInt(top)});
    return before;
}

std::optional<DropResult> Drag::release() {
    if (!dragging_) return std::nullopt;
    dragging_ = false;
    return dropBlock(board_, *draggedBlock_, pressPlace_);
}

std::optional<DropResult> Drag::resetBoard() {
    auto ended = release();
    board_.reset();
    return ended;
}

Point Drag::restingPlace(BlockId block) const {
    if (dragging_ && draggedBlock_ == block) return pressPlace_;
    const Block& resting = board_.block(block);
    return {resting.left, resting.top};
}

std::vector<Cell> Drag::freeCells() const {
    std::vector<Cell> cells;
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            const Point corner{columnLeft(column), rowTop(row)};
            const bool taken = std::any_of(AllBlocks.begin(), AllBlocks.end(), [&](BlockId id) {
                Block resting = board_.block(id);
                const Point place = restingPlace(id);
                resting.left = place.x;
                resting.top = place.y;
                return resting.contains(corner);
            });
            if (!taken) cells.push_back({column, row});
        }
    }
    return cells;
}

}  // namespace tavrolin
