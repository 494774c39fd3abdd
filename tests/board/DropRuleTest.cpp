#include "BoardPicture.h"
#include "DropRule.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace tavrolin {
namespace {

using testing::boardFrom;
using testing::pictureOf;
using testing::Shape4Down;
using testing::StartPicture;

TEST(Snap, EachAxisSnapsOnlyWhenStrictlyCloserThan44) {
    struct Case {
        int free, press, expectedLeft, expectedTop;
    };
    // clang-format off
    const Case cases[] = {
        {52, 8, 8, 8},          // exactly 44 from 8 and from 96: neither, keeps the press value
        {52, 184, 184, 184},
        {140, 8, 8, 8},         // exactly 44 from 96 and 184
        {53, 8, 96, 96},        // 43 from 96
        {139, 184, 96, 96},     // 43 from 96
        {-35, 184, 8, 8},       // 43 left of the first line
        {-36, 184, 184, 184},   // 44 left of it: none
        {315, 8, 272, 272},     // 43 right of the last column
        {316, 8, 8, 8},         // 44 past the last column; 44 from rows 272 and 360
        {403, 8, 8, 360},       // 43 below the last row
        {404, 96, 96, 96},      // 44 below it: none
        {272, 8, 272, 272},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(SnapLeft(c.free, c.press), c.expectedLeft) << "free " << c.free;
        EXPECT_EQ(SnapTop(c.free, c.press), c.expectedTop) << "free " << c.free;
    }
}

// One release: the block is taken from where the picture shows it, let go at
// a free position, and the rule decides.
struct DropCase {
    const char* what;
    const char* before;
    BlockId block;
    Point freePlace;
    const char* after;  // the board once the block rests
    enum Outcome { Moved, SamePlace, Refused } outcome;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.what; }

class DropRule : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRule, RestsWhereTheRuleSays) {
    const DropCase& c = GetParam();
    Board board = boardFrom(c.before);
    const Block& block = board.block(c.block);
    const Point press{block.left, block.top};

    board.moveBlock(c.block, c.freePlace);
    const DropResult result = dropBlock(board, c.block, press);

    EXPECT_EQ(pictureOf(board), c.after);
    EXPECT_EQ(result.place, (Point{block.left, block.top}));
    EXPECT_EQ(result.accepted, c.outcome != DropCase::Refused);
    EXPECT_EQ(result.counted, c.outcome == DropCase::Moved);
    EXPECT_EQ(board.MoveCount(), c.outcome == DropCase::Moved ? 1 : 0);
    // Whatever happens, the dropped block ends at the back.
    EXPECT_EQ(board.stackingOrder().front(), c.block);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DropRule, ::testing::Values(
    DropCase{"taken cell: Shape2 snaps onto Shape3 and goes back",
             StartPicture, BlockId::Shape2, {60, 190}, StartPicture, DropCase::Refused},
    DropCase{"free cells: Shape4 down into the empty row",
             StartPicture, BlockId::Shape4, {184, 180}, Shape4Down, DropCase::Moved},
    DropCase{"far off the board: the left keeps its press value, the top snaps",
             StartPicture, BlockId::Shape4, {500, 180}, Shape4Down, DropCase::Moved},
    DropCase{"44 away on x keeps the column while the row snaps",
             StartPicture, BlockId::Shape5, {140, 184},
             "LL44\n"
             "LL..\n"
             "2355\n"
             "7899\n"
             "7866", DropCase::Moved},
    DropCase{"a block may jump past others in one move",
             StartPicture, BlockId::Shape2, {190, 190},
             "LL44\n"
             "LL55\n"
             ".32.\n"
             "7899\n"
             "7866", DropCase::Moved},
    DropCase{"back within reach of the press place counts nothing",
             StartPicture, BlockId::Shape3, {130, 150}, StartPicture, DropCase::SamePlace},
    DropCase{"out of reach on both axes stays put",
             StartPicture, BlockId::Shape3, {140, 140}, StartPicture, DropCase::SamePlace},
    DropCase{"probe D alone refuses the large block",
             Shape4Down, BlockId::Large_UIShape, {96, 8}, Shape4Down, DropCase::Refused},
    DropCase{"the large block slides into its own cells",
             "2LL.\n"
             "3LL.\n"
             "4455\n"
             "7899\n"
             "7866", BlockId::Large_UIShape, {184, 10},
             "2.LL\n"
             "3.LL\n"
             "4455\n"
             "7899\n"
             "7866", DropCase::Moved},
    DropCase{"a tall block is probed in its lower cell",
             "LL44\n"
             "LL55\n"
             "7.23\n"
             "7899\n"
             ".866", BlockId::Shape7, {96, 184},
             "LL44\n"
             "LL55\n"
             "7.23\n"
             "7899\n"
             ".866", DropCase::Refused},
    DropCase{"a wide block may not hang past the right edge",
             StartPicture, BlockId::Shape5, {272, 184}, StartPicture, DropCase::Refused},
    DropCase{"a tall block may not hang past the bottom edge",
             "LL44\n"
             "LL55\n"
             "2366\n"
             "7899\n"
             "78..", BlockId::Shape8, {184, 360},
             "LL44\n"
             "LL55\n"
             "2366\n"
             "7899\n"
             "78..", DropCase::Refused},
    DropCase{"the large block may not hang past the right edge",
             "44LL\n"
             "55LL\n"
             "23..\n"
             "7899\n"
             "7866", BlockId::Large_UIShape, {272, 8},
             "44LL\n"
             "55LL\n"
             "23..\n"
             "7899\n"
             "7866", DropCase::Refused}
), [](const ::testing::TestParamInfo<DropCase>& param) {
    std::string name;
    for (const char* p = param.param.what; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
});
// clang-format on

std::string markerColours(const Board& board) {
    std::string colours;
    for (Corner corner : AllCorners) colours += board.marker(corner).colour == Lime ? 'L' : 'Y';
    return colours;
}

// Markers in the order upper-left, upper-right, lower-left, lower-right.
TEST(GoalMarkers, LightOnlyTheCornerReachedAndStayLit) {
    Board board = boardFrom(
        "2344\n"
        "7855\n"
        "78LL\n"
        "99LL\n"
        "66..");
    EXPECT_EQ(markerColours(board), "LYYY");

    testing::dropAt(board, BlockId::Large_UIShape, {180, 275});
    ASSERT_EQ(board.block(BlockId::Large_UIShape).top, 272);
    EXPECT_EQ(markerColours(board), "LYYL");

    // Another block dropped while the large block rests in the corner.
    testing::dropAt(board, BlockId::Shape6, {96, 360});
    EXPECT_EQ(markerColours(board), "LYYL");

    // Leaving the corner does not darken it.
    testing::dropAt(board, BlockId::Large_UIShape, {184, 184});
    ASSERT_EQ(board.block(BlockId::Large_UIShape).top, 184);
    EXPECT_EQ(markerColours(board), "LYYL");
    EXPECT_EQ(board.MoveCount(), 2);  // the Shape6 drop was refused
}

TEST(GoalMarkers, EachCornerLightsItsOwnMarker) {
    struct Case {
        const char* picture;
        const char* lit;
    };
    // clang-format off
    const Case cases[] = {
        {"2344\n"
         "7855\n"
         "7866\n"
         "LL99\n"
         "LL..", "LYLY"},
        {"2344\n"
         "7855\n"
         "7866\n"
         "99LL\n"
         "..LL", "LYYL"},
        {"23LL\n"
         "78LL\n"
         "7844\n"
         "5566\n"
         "99..", "LLYY"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Board board = boardFrom(c.picture);
        // Any drop lights from where the large block rests, whichever block moved.
        testing::dropAt(board, BlockId::Shape2, {8, 8});
        EXPECT_EQ(markerColours(board), c.lit) << c.picture;
    }
}

}  // namespace
}  // namespace tavrolin
