#include "Board.h"

#include <algorithm>

namespace tavrolin {

namespace {

// Where the large block must rest for each corner but the upper-left, which
// is where it starts and so counts as reached from the beginning.
struct CornerGoal {
    Corner corner;
    Point largeBlockPlace;
};

// In the order the markers are lit.
constexpr std::array<CornerGoal, 3> CornerGoals{{
    {Corner::LowerLeft, {8, 272}},
    {Corner::UpperRight, {184, 8}},
    {Corner::LowerRight, {184, 272}},
}};

}  // namespace

Board::Board()
    : blocks_(startBlocks()),
      stacking_(AllBlocks),
      markers_{{{"UpperLeft_UIShape", Lime},
                {"UpperRight_UIShape", Yellow},
                {"LowerLeft_UIShape", Yellow},
                {"LowerRight_UIShape", Yellow}}} {}

void Board::moveBlock(BlockId id, Point topLeft) {
    Block& moved = blocks_[static_cast<std::size_t>(indexOf(id))];
    moved.top = topLeft.y;
    moved.left = topLeft.x;
}

void Board::BringToFront(BlockId id) {
    auto found = std::find(stacking_.begin(), stacking_.end(), id);
    std::rotate(found, found + 1, stacking_.end());
}

void Board::SendToBack(BlockId id) {
    auto found = std::find(stacking_.begin(), stacking_.end(), id);
    std::rotate(stacking_.begin(), found, found + 1);
}

std::optional<BlockId> Board::ControlAtPos(std::int64_t x, std::int64_t y) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if (block(*it).contains(x, y)) return *it;
    }
    return std::nullopt;
}

void Board::lightReachedCorners() {
    const Block& large = block(BlockId::Large_UIShape);
    for (const CornerGoal& goal : CornerGoals) {
        if (large.left == goal.largeBlockPlace.x && large.top == goal.largeBlockPlace.y) {
            markers_[static_cast<std::size_t>(goal.corner)].colour = Lime;
        }
    }
}

void Board::reset() {
    for (BlockId id : AllBlocks) {
        const Block& start = startBlocks()[static_cast<std::size_t>(indexOf(id))];
        moveBlock(id, {start.left, start.top});
    }
    for (const CornerGoal& goal : CornerGoals) {
        markers_[static_cast<std::size_t>(goal.corner)].colour = Yellow;
    }
    moveCount_ = MoveCounter{};
}

}  // namespace tavrolin
