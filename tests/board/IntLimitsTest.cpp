#include "Drag.h"
#include "DropRule.h"
#include "MoveCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

// The board takes any int as a pointer or block position. Near the limits of
// int every answer must be the one exact arithmetic gives; the sanitizer
// build reports any overflow on the way.
namespace tavrolin {
namespace {

constexpr int Min = std::numeric_limits<int>::min();
constexpr int Max = std::numeric_limits<int>::max();

TEST(IntLimits, ADragPastTheRangeOfIntIsClampedAndDropsAsTheExactPlaceWould) {
    struct Case {
        const char* what;
        Point pressCursor, moveCursor;
        Point freePlace;  // Shape2, picked up at (8, 184)
        Point restingPlace;
        bool counted;
    };
    // clang-format off
    const Case cases[] = {
        // Wrapped, this movement was +264 and put Shape2 three columns right.
        {"about -4.3e9 to the left", {Max, 0}, {Min + 263, 0}, {Min, 184}, {8, 184}, false},
        {"the widest movement left and up", {Max, Max}, {Min, Min}, {Min, Min}, {8, 184}, false},
        {"the widest movement right and down", {Min, Min}, {Max, Max}, {Max, Max}, {8, 184}, false},
        {"past the limit by the press place", {0, 0}, {Max, 0}, {Max, 184}, {8, 184}, false},
        {"a short movement between cursors at the limit", {Min, Max}, {Min + 176, Max}, {184, 184},
         {184, 184}, true},
        {"no movement at the limit", {Max, Min}, {Max, Min}, {8, 184}, {8, 184}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        Board board;
        Drag drag{board};
        drag.press(BlockId::Shape2, c.pressCursor);
        drag.move(c.moveCursor);
        const Block& shape2 = board.block(BlockId::Shape2);
        EXPECT_EQ((Point{shape2.left, shape2.top}), c.freePlace) << c.what;
        const auto result = drag.release();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ((Point{shape2.left, shape2.top}), c.restingPlace) << c.what;
        EXPECT_EQ(result->counted, c.counted) << c.what;
        EXPECT_EQ(board.MoveCount(), c.counted ? 1 : 0) << c.what;
    }
}

TEST(IntLimits, HitTestAndSnapAtTheLimits) {
    Board board;
    board.moveBlock(BlockId::Shape2, {Max - 10, Max - 10});  // reaches past Max
    board.moveBlock(BlockId::Shape3, {Min, Min});

    struct Hit {
        std::int64_t x, y;
        std::optional<BlockId> expected;
    };
    const Hit hits[] = {
        {Max, Max, BlockId::Shape2},
        {Max - 10, Max - 10, BlockId::Shape2},
        {Max - 11, Max, std::nullopt},
        {std::int64_t{Max} + 69, Max, BlockId::Shape2},  // a probe point past the limit
        {std::int64_t{Max} + 70, Max, std::nullopt},     // Shape2's right edge column
        {Min, Min, BlockId::Shape3},
        {Min + 79, Min + 79, BlockId::Shape3},
        {Min + 80, Min, std::nullopt},
        {Min, Max, std::nullopt},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(board.ControlAtPos(h.x, h.y), h.expected) << h.x << "," << h.y;
    }
    EXPECT_EQ(board.ControlAtPos(Point{Max, Max}), BlockId::Shape2);
    EXPECT_EQ(board.ControlAtPos(Point{Min, Min}), BlockId::Shape3);

    EXPECT_EQ(SnapLeft(Min, 96), 96);
    EXPECT_EQ(SnapLeft(Max, 96), 96);
    EXPECT_EQ(SnapTop(Min, 360), 360);
    EXPECT_EQ(SnapTop(Max, 360), 360);
}

TEST(IntLimits, TheMoveCountHoldsAtTheLargestInt) {
    struct Case {
        int before, after;
    };
    const Case cases[] = {{0, 1}, {Max - 2, Max - 1}, {Max - 1, Max}, {Max, Max}};
    for (const Case& c : cases) {
        MoveCounter count{c.before};
        count.count();
        EXPECT_EQ(count.value(), c.after) << c.before;
    }
}

// A press place off the grid only arises from moving a block by hand; the
// drop rule must still answer, and refuses a place that leaves the board.
TEST(IntLimits, DropsFromPressPlacesAtTheLimitsAreRefused) {
    struct Case {
        const char* what;
        BlockId block;
        Point pressPlace, freePlace, restingPlace;
    };
    // clang-format off
    const Case cases[] = {
        // The probes beside a large block at the limit land past it.
        {"large block at the lower-right limit", BlockId::Large_UIShape, {Max, Max}, {Max, Max},
         {Max, Max}},
        {"large block at the upper-left limit", BlockId::Large_UIShape, {Min, Min}, {Min, Min},
         {Min, Min}},
        {"wide block, the row snaps but the column is off the board", BlockId::Shape4,
         {Max - 5, 8}, {Max - 5, 190}, {Max - 5, 8}},
        {"small block left of the grid, the row snaps", BlockId::Shape2, {-500, 184}, {-500, 100},
         {-500, 184}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Board board;
        board.moveBlock(c.block, c.freePlace);
        const DropResult result = dropBlock(board, c.block, c.pressPlace);
        EXPECT_FALSE(result.accepted) << c.what;
        EXPECT_FALSE(result.counted) << c.what;
        EXPECT_EQ(result.place, c.restingPlace) << c.what;
        EXPECT_EQ(board.MoveCount(), 0) << c.what;
    }
}

}  // namespace
}  // namespace tavrolin
