#pragma once

#include "Board.h"
#include "DropRule.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavrolin::testing {

// One accepted drop: the block let go exactly on a grid place.
struct Move {
    BlockId block;
    Point to;
};

// The shortest list of drops, by breadth-first search over resting layouts,
// that leads from the board to one satisfying the goal; nothing when no
// layout within maxLayouts does. Each drop goes through the real drop rule.
std::optional<std::vector<Move>> solve(const Board& start,
                                       const std::function<bool(const Board&)>& goal,
                                       std::size_t maxLayouts = 2'000'000);

bool largeBlockAt(const Board& board, Point place);

// The shortest tour from the start through the upper-right, the lower-right
// and the lower-left corner, leg by leg (9, 7 and 6 drops), as solve() finds
// it; its 22 drops are as few as any game needs. Written out because the
// search takes seconds under the sanitizers.
const std::vector<Move>& shortestTourOfTheCorners();

// One game with the fewest drops that light all four markers, the corners
// reached in any order: a breadth-first search over resting layouts together
// with the markers already lit, each drop through the real drop rule, so no
// game lights them all in fewer. The drops are given from the board.
std::vector<Move> fewestMovesThatLightEveryMarker(const Board& start);

// Lets the block go at a free place, as a drag from where it rests would.
DropResult dropAt(Board& board, BlockId block, Point freePlace);

}  // namespace tavrolin::testing
