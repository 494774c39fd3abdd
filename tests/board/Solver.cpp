#include "Solver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace tavrolin::testing {

namespace {

// Five bits per block: its cell index in the 4 x 5 grid.
std::uint64_t layoutKey(const Board& board) {
    std::uint64_t key = 0;
    for (BlockId id : AllBlocks) {
        const Block& block = board.block(id);
        const int column = (block.left - BoardMargin) / Pitch;
        const int row = (block.top - BoardMargin) / Pitch;
        key = (key << 5) | static_cast<std::uint64_t>(row * ColumnCount + column);
    }
    return key;
}

struct Visit {
    std::uint64_t parent;
    Move move;
};

}  // namespace

bool largeBlockAt(const Board& board, Point place) {
    const Block& large = board.block(BlockId::Large_UIShape);
    return large.left == place.x && large.top == place.y;
}

DropResult dropAt(Board& board, BlockId block, Point freePlace) {
    const Block& moved = board.block(block);
    const Point press{moved.left, moved.top};
    board.moveBlock(block, freePlace);
    return dropBlock(board, block, press);
}

const std::vector<Move>& shortestTourOfTheCorners() {
    static const std::vector<Move> tour{
        // To the upper-right corner.
        {BlockId::Shape4, {184, 184}},
        {BlockId::Shape2, {184, 8}},
        {BlockId::Shape3, {272, 8}},
        {BlockId::Shape5, {8, 184}},
        {BlockId::Shape2, {272, 96}},
        {BlockId::Large_UIShape, {96, 8}},
        {BlockId::Shape2, {8, 8}},
        {BlockId::Shape3, {8, 96}},
        {BlockId::Large_UIShape, {184, 8}},
        // To the lower-right corner.
        {BlockId::Shape2, {96, 96}},
        {BlockId::Shape4, {8, 8}},
        {BlockId::Large_UIShape, {184, 96}},
        {BlockId::Shape9, {184, 8}},
        {BlockId::Large_UIShape, {184, 184}},
        {BlockId::Shape6, {184, 96}},
        {BlockId::Large_UIShape, {184, 272}},
        // To the lower-left corner.
        {BlockId::Shape2, {184, 184}},
        {BlockId::Shape6, {96, 96}},
        {BlockId::Shape8, {272, 96}},
        {BlockId::Large_UIShape, {96, 272}},
        {BlockId::Shape7, {272, 272}},
        {BlockId::Large_UIShape, {8, 272}},
    };
    return tour;
}

std::optional<std::vector<Move>> solve(const Board& start,
                                       const std::function<bool(const Board&)>& goal,
                                       std::size_t maxLayouts) {
    std::unordered_map<std::uint64_t, Visit> visited;
    std::deque<Board> queue{start};
    const std::uint64_t startKey = layoutKey(start);
    visited.emplace(startKey, Visit{startKey, {}});

    while (!queue.empty() && visited.size() < maxLayouts) {
        const Board layout = queue.front();
        queue.pop_front();
        const std::uint64_t key = layoutKey(layout);
        if (goal(layout)) {
            std::vector<Move> moves;
            for (std::uint64_t at = key; at != startKey; at = visited.at(at).parent) {
                moves.push_back(visited.at(at).move);
            }
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        for (BlockId id : AllBlocks) {
            for (int left : SnapColumns) {
                for (int top : SnapRows) {
                    Board next = layout;
                    if (!dropAt(next, id, {left, top}).counted) continue;
                    const std::uint64_t nextKey = layoutKey(next);
                    if (visited.emplace(nextKey, Visit{key, {id, {left, top}}}).second) {
                        queue.push_back(next);
                    }
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace tavrolin::testing
