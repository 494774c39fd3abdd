#include "DropRule.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace tavrolin {

namespace {

// Differences in 64 bits: free - line overflows int near its limits.
int snapToGrid(int free, int press, std::span<const int> gridLines) {
    int snapped = press;
    for (int line : gridLines) {
        if (std::abs(std::int64_t{free} - line) < SnapDistance) snapped = line;
    }
    return snapped;
}

// The snap lists let a two-cell edge start on the last column or row, where
// it would hang past the board; such a place is refused, and so is one left
// of or above the grid, which a press place off the grid could give.
bool liesOnBoard(const Block& block, Point place) {
    return place.x >= BoardMargin && place.y >= BoardMargin &&
           std::int64_t{place.x} + block.width <= GridRight &&
           std::int64_t{place.y} + block.height <= GridBottom;
}

}  // namespace

int SnapLeft(int freeLeft, int pressLeft) { return snapToGrid(freeLeft, pressLeft, SnapColumns); }

int SnapTop(int freeTop, int pressTop) { return snapToGrid(freeTop, pressTop, SnapRows); }

bool CheckCollision(Board& board, BlockId dragged, Point newPlace) {
    // At the back, the dragged block is found by a probe only where no other
    // block covers the point.
    board.SendToBack(dragged);
    const Block& block = board.block(dragged);
    const int k = block.Tag;

    // Probe points in 64 bits: a press place near the limit of int puts
    // them past it.
    const std::int64_t x = newPlace.x;
    const std::int64_t y = newPlace.y;
    auto takenAt = [&](std::int64_t probeX, std::int64_t probeY) {
        const auto found = board.ControlAtPos(probeX, probeY);
        return found.has_value() && *found != dragged;
    };
    // One probe per cell is enough: every other block rests on whole cells.
    const bool taken = takenAt(x, y) ||
                       ((k == Tall || k == LargeSquare) && takenAt(x, y + ProbeOffset)) ||
                       ((k == Wide || k == LargeSquare) && takenAt(x + ProbeOffset, y)) ||
                       (k == LargeSquare && takenAt(x + ProbeOffset, y + ProbeOffset));
    return !taken && liesOnBoard(block, newPlace);
}

DropResult dropBlock(Board& board, BlockId DraggedBlock, Point pressPlace) {
    const Block& block = board.block(DraggedBlock);
    const Point freePlace{block.left, block.top};

    Point newPlace{SnapLeft(freePlace.x, pressPlace.x), SnapTop(freePlace.y, pressPlace.y)};
    const bool accepted = CheckCollision(board, DraggedBlock, newPlace);
    if (!accepted) newPlace = pressPlace;

    const bool counted = newPlace != pressPlace;
    if (counted) board.countMove();

    board.moveBlock(DraggedBlock, newPlace);
    board.lightReachedCorners();
    return {newPlace, accepted, counted};
}

}  // namespace tavrolin
