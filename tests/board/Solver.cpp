#include "Solver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Three bits per cell: the kind of block covering it, 0 when it is free.
// Blocks of one shape are interchangeable, so this tells layouts apart as far
// as any later drop can; a run of cells of one two-cell kind splits into
// blocks in one way only, so no two layouts share a key.
std::uint64_t shapeKey(const Board& board) {
    std::uint64_t key = 0;
    for (BlockId id : AllBlocks) {
        const Block& block = board.block(id);
        // Kind codes -2, 1, 2 and 4 as 1, 4, 5 and 7: never 0.
        const auto kind = static_cast<std::uint64_t>(block.Tag + 3);
        const int column = (block.left - BoardMargin) / Pitch;
        const int row = (block.top - BoardMargin) / Pitch;
        const int columns = block.width == TwoCellEdge ? 2 : 1;
        const int rows = block.height == TwoCellEdge ? 2 : 1;
        for (int r = row; r < row + rows; ++r) {
            for (int c = column; c < column + columns; ++c) {
                key |= kind << (3 * (r * ColumnCount + c));
            }
        }
    }
    return key;
}

// One bit per lime marker, by Corner.
unsigned litMarkers(const Board& board) {
    unsigned lit = 0;
    for (Corner corner : AllCorners) {
        if (board.marker(corner).colour == Lime) lit |= 1u << static_cast<unsigned>(corner);
    }
    return lit;
}

// The layout with the markers of the start: a drop from it lights only the
// markers of where the drop leaves the large block.
Board unlit(const Board& layout) {
    Board board;
    for (BlockId id : AllBlocks) {
        const Block& block = layout.block(id);
        board.moveBlock(id, {block.left, block.top});
    }
    return board;
}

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

std::vector<Move> fewestMovesThatLightEveryMarker(const Board& start) {
    constexpr unsigned EveryMarker = 0b1111;
    // A drop from one layout: the block resting at `from` let go at `to`.
    struct Drop {
        Point from, to;
        std::uint32_t layout;
        unsigned lit;
    };
    std::unordered_map<std::uint64_t, std::uint32_t> layoutIndex;
    std::vector<Board> layouts;
    std::vector<std::vector<Drop>> drops;  // a layout's, once it is first left
    std::vector<bool> expanded;
    auto layoutOf = [&](const Board& board) {
        const auto [at, added] =
            layoutIndex.try_emplace(shapeKey(board), static_cast<std::uint32_t>(layouts.size()));
        if (added) {
            layouts.push_back(unlit(board));
            drops.emplace_back();
            expanded.push_back(false);
        }
        return at->second;
    };
    auto expand = [&](std::uint32_t layout) {
        const Board from = layouts[layout];
        std::vector<Drop> found;
        for (BlockId id : AllBlocks) {
            const Point place{from.block(id).left, from.block(id).top};
            for (int left : SnapColumns) {
                for (int top : SnapRows) {
                    Board next = from;
                    if (!dropAt(next, id, {left, top}).counted) continue;
                    found.push_back({place, {left, top}, layoutOf(next), litMarkers(next)});
                }
            }
        }
        drops[layout] = std::move(found);
        expanded[layout] = true;
    };

    // A state is a layout and the markers lit on the way to it: layout * 16 + lit.
    struct Reached {
        std::uint64_t parent;
        Point from, to;
    };
    std::unordered_map<std::uint64_t, Reached> reached;
    std::deque<std::uint64_t> queue;
    const std::uint64_t first = std::uint64_t{layoutOf(start)} * 16 + litMarkers(start);
    reached.emplace(first, Reached{first, {}, {}});
    queue.push_back(first);
    while (!queue.empty()) {
        const std::uint64_t state = queue.front();
        queue.pop_front();
        const auto layout = static_cast<std::uint32_t>(state / 16);
        const auto lit = static_cast<unsigned>(state % 16);
        if (lit == EveryMarker) {
            std::vector<std::pair<Point, Point>> path;
            for (std::uint64_t at = state; at != first; at = reached.at(at).parent) {
                path.emplace_back(reached.at(at).from, reached.at(at).to);
            }
            std::reverse(path.begin(), path.end());
            // The layouts are known by shapes alone: name each drop's block
            // by where it rests on the board as the game goes.
            std::vector<Move> moves;
            Board board = start;
            for (const auto& [from, to] : path) {
                const BlockId block = *board.ControlAtPos(from);
                dropAt(board, block, to);
                moves.push_back({block, to});
            }
            return moves;
        }
        if (!expanded[layout]) expand(layout);
        for (const Drop& drop : drops[layout]) {
            const std::uint64_t next = std::uint64_t{drop.layout} * 16 + (lit | drop.lit);
            if (reached.try_emplace(next, Reached{state, drop.from, drop.to}).second) {
                queue.push_back(next);
            }
        }
    }
    return {};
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
