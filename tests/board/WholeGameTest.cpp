#include "DropRule.h"
#include "Solver.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

// The puzzle can be won under these rules: the large block reaches every
// corner, and each corner's marker lights on arrival.
TEST(WholeGame, TheLargeBlockCanReachEveryCornerInTurn) {
    Board board;
    const Point corners[] = {{184, 8}, {184, 272}, {8, 272}};
    for (const Point corner : corners) {
        const auto moves = testing::solve(
            board, [corner](const Board& b) { return testing::largeBlockAt(b, corner); });
        ASSERT_TRUE(moves.has_value()) << corner.x << "," << corner.y;
        for (const testing::Move& move : *moves) {
            ASSERT_TRUE(testing::dropAt(board, move.block, move.to).counted);
        }
        EXPECT_TRUE(testing::largeBlockAt(board, corner));
    }
    for (Corner corner : AllCorners) EXPECT_EQ(board.marker(corner).colour, Lime);
}

}  // namespace
}  // namespace tavrolin
