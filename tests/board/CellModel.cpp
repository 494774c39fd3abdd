/*
 * Decides drops on whole cells and compares the outcome with a board, as a second opinion for
 * randomized tests. A drop turns the free place into a column and a row, checks the edges and the
 * cells of the other blocks, and then updates the resting place, the count and the corners. The
 * comparison reads the board and reports each disagreement as a line of text. The pixel numbers
 * are written out: lines start at 8 and lie 88 apart, in 4 columns and 5 rows.
 */
#include "CellModel.h"

#include <sstream>

namespace tavrolin::testing {

namespace {

struct Shape {
    int columns, rows;
};

// Cells spanned by each block, in BlockId order, written out here rather
// than taken from the board's block table.
constexpr std::array<Shape, BlockCount> Shapes{{
    {2, 2},
    {1, 1},
    {1, 1},
    {2, 1},
    {2, 1},
    {2, 1},
    {1, 2},
    {1, 2},
    {2, 1},
}};

// Top-left pixels in BlockId order, each 8 + 88 times the cell index: (184, 360) is column 2, row
// 4.
constexpr std::array<Point, BlockCount> StartPlaces{{
    {8, 8},
    {8, 184},
    {96, 184},
    {184, 8},
    {184, 96},
    {184, 360},
    {8, 272},
    {96, 272},
    {184, 272},
}};

// C++ division rounds toward zero, but places left of or above the board need rounding down:
// floorDiv(-1, 88) is -1, where -1 / 88 is 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The cell index whose line lies strictly less than half a pitch away, if
// any within `count`.
std::optional<int> nearestLine(std::int64_t coordinate, int count) {
    const std::int64_t offset = coordinate - 8;
    // Adding half a pitch before rounding down picks the nearer line and leaves a distance from
    // -44 to 43. For 53 the offset is 45, the index 1 and the distance -43, so it snaps; for 52
    // the distance is -44, a tie, and there is no line.
    const std::int64_t index = floorDiv(offset + 44, 88);
    const std::int64_t distance = offset - 88 * index;
    if (index < 0 || index >= count || distance <= -44 || distance >= 44) return std::nullopt;
    return static_cast<int>(index);
}

// The cell a resting coordinate starts on; nothing when it is not a line.
std::optional<int> lineIndex(int coordinate, int count) {
    // The test for less than 8 comes first because -80 would pass the remainder test and give
    // index -1.
    if (coordinate < 8 || (coordinate - 8) % 88 != 0 || (coordinate - 8) / 88 >= count) {
        return std::nullopt;
    }
    return (coordinate - 8) / 88;
}

const Shape& shapeOf(BlockId id) { return Shapes[static_cast<std::size_t>(indexOf(id))]; }

std::ostream& operator<<(std::ostream& out, Point p) {
    return out << '(' << p.x << ", " << p.y << ')';
}

}  // namespace

// The call to reset() is still needed to mark the upper-left corner as reached.
CellModel::CellModel() : rest_(StartPlaces) { reset(); }

// Each axis snaps by itself and falls back to its press line. Shape5 from (184, 96) let go at
// (140, 184) ties on x and keeps column 2, while y snaps to row 2; both cells are free at the
// start, so it rests at (184, 184). A refused drop returns the press place.
Point CellModel::decideDrop(BlockId block, std::int64_t freeLeft, std::int64_t freeTop) const {
    const Point press = restingPlace(block);
    const auto pressColumn = lineIndex(press.x, 4);
    const auto pressRow = lineIndex(press.y, 5);
    // A press place that is on no line gives -100, which the edge check below refuses.
    const int column = nearestLine(freeLeft, 4).value_or(pressColumn.value_or(-100));
    const int row = nearestLine(freeTop, 5).value_or(pressRow.value_or(-100));
    const Shape& shape = shapeOf(block);
    // This must come before the lookup in taken, which is indexed without a check.
    if (column < 0 || row < 0 || column + shape.columns > 4 || row + shape.rows > 5) return press;

    std::array<std::array<bool, 4>, 5> taken{};
    for (BlockId other : AllBlocks) {
        // The block's own cells count as free, so the large block can slide one column and overlap
        // where it was.
        if (other == block) continue;
        const Point at = restingPlace(other);
        const int c = (at.x - 8) / 88;
        const int r = (at.y - 8) / 88;
        for (int dr = 0; dr < shapeOf(other).rows; ++dr) {
            for (int dc = 0; dc < shapeOf(other).columns; ++dc) taken[r + dr][c + dc] = true;
        }
    }
    for (int dr = 0; dr < shape.rows; ++dr) {
        for (int dc = 0; dc < shape.columns; ++dc) {
            if (taken[row + dr][column + dc]) return press;
        }
    }
    return {8 + 88 * column, 8 + 88 * row};
}

void CellModel::drop(BlockId block, std::int64_t freeLeft, std::int64_t freeTop) {
    const Point to = decideDrop(block, freeLeft, freeTop);
    Point& at = rest_[static_cast<std::size_t>(indexOf(block))];
    // Compared before the place is overwritten. A refused drop returns the old place, so it counts
    // nothing.
    if (to != at) ++moves_;
    at = to;
    // Checked after a drop of any block. Corners are only ever set here, so leaving one keeps it
    // reached until reset().
    const Point large = restingPlace(BlockId::Large_UIShape);
    if (large == Point{184, 8}) reached_[static_cast<std::size_t>(Corner::UpperRight)] = true;
    if (large == Point{8, 272}) reached_[static_cast<std::size_t>(Corner::LowerLeft)] = true;
    if (large == Point{184, 272}) reached_[static_cast<std::size_t>(Corner::LowerRight)] = true;
}

void CellModel::reset() {
    rest_ = StartPlaces;
    moves_ = 0;
    reached_ = {};
    reached_[static_cast<std::size_t>(Corner::UpperLeft)] = true;
}

std::string CellModel::differencesFrom(const Board& board, const DragView& drag) const {
    std::ostringstream out;
    std::array<std::array<int, 4>, 5> cover{};
    int covered = 0;
    for (BlockId id : AllBlocks) {
        const Block& block = board.block(id);
        const bool dragged = drag.dragging && drag.block == id;
        // A dragged block floats with the pointer, so the place where it was picked up is judged
        // instead.
        const Point at = dragged ? drag.pressPlace : Point{block.left, block.top};
        if (at != restingPlace(id)) {
            out << block.name << (dragged ? " was picked up at " : " rests at ") << at
                << ", the cells say " << restingPlace(id) << "\n";
        }
        const auto column = lineIndex(at.x, 4);
        const auto row = lineIndex(at.y, 5);
        const Shape& shape = shapeOf(id);
        if (!column || !row || *column + shape.columns > 4 || *row + shape.rows > 5) {
            out << block.name << " rests off the cells of the board at " << at << "\n";
            // Skipping the block keeps the indexes into cover within the array.
            continue;
        }
        for (int dr = 0; dr < shape.rows; ++dr) {
            for (int dc = 0; dc < shape.columns; ++dc) {
                // True only for the second block on a cell, so a third adds no further line.
                if (cover[*row + dr][*column + dc]++ == 1) {
                    out << block.name << " shares cell (" << *column + dc << ", " << *row + dr
                        << ")\n";
                }
                ++covered;
            }
        }
    }
    // A shared cell is counted once for each block on it, so the sum falls below 18 only when a
    // block was skipped above: without the large block it is 14.
    if (covered != 18) out << "the blocks cover " << covered << " cells\n";
    if (board.MoveCount() != moves_) {
        out << "MoveCount is " << board.MoveCount() << ", the cells say " << moves_ << "\n";
    }
    for (Corner corner : AllCorners) {
        const bool lime = board.marker(corner).colour == Lime;
        if (lime != reached(corner)) {
            out << board.marker(corner).name << " is " << (lime ? "lime" : "not lime")
                << ", the cells say " << (reached(corner) ? "reached" : "not reached") << "\n";
        }
    }
    return out.str();
}

}  // namespace tavrolin::testing
