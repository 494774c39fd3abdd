#include "Drag.h"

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
    board_.moveBlock(*draggedBlock_, {pressPlace_.x + (cursor.x - pressCursor_.x),
                                      pressPlace_.y + (cursor.y - pressCursor_.y)});
    return before;
}

std::optional<DropResult> Drag::release() {
    if (!dragging_) return std::nullopt;
    dragging_ = false;
    return dropBlock(board_, *draggedBlock_, pressPlace_);
}

}  // namespace tavrolin
