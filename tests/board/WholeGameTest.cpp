#include "DropRule.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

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

// The number in "the puzzle can be solved in N moves, and no fewer" in one of
// the game's documents, however the line breaks fall; -1 when it is missing.
int statedFewestMoves(const std::string& document) {
    std::ifstream file(std::string(TAVROLIN_SOURCE_DIR) + "/" + document);
    std::stringstream text;
    text << file.rdbuf();
    const std::string flowing = std::regex_replace(text.str(), std::regex(R"(\s+)"), " ");
    std::smatch found;
    const std::regex sentence(R"(the puzzle can be solved in (\d+) moves, and no fewer)",
                              std::regex::icase);
    return std::regex_search(flowing, found, sentence) ? std::stoi(found[1]) : -1;
}

TEST(WholeGame, TheFewestMovesThatLightEveryMarkerAreAsManyAsTheDocumentsSay) {
    const std::vector<testing::Move> game = testing::fewestMovesThatLightEveryMarker(Board{});
    ASSERT_FALSE(game.empty());
    Board board;
    for (const testing::Move& move : game) {
        ASSERT_TRUE(testing::dropAt(board, move.block, move.to).counted);
    }
    for (Corner corner : AllCorners) EXPECT_EQ(board.marker(corner).colour, Lime);
    EXPECT_EQ(board.MoveCount(), static_cast<int>(game.size()));
    // The corners one after another, each by its shortest way, need no more.
    EXPECT_EQ(game.size(), testing::shortestTourOfTheCorners().size());

    for (const char* document : {"README.md", "desktop/tavrolin.6"}) {
        EXPECT_EQ(statedFewestMoves(document), static_cast<int>(game.size())) << document;
    }
}

}  // namespace
}  // namespace tavrolin
