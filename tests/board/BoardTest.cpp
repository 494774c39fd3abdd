/*
 * Tests the board by itself, without pointer input or the drop rule: the start layout, which block
 * lies under a point, the stacking order and the reset. The tests place blocks directly, so they
 * can build overlaps and places off the board that play would refuse. Hit testing depends on the
 * stacking order, which runs from the back-most block to the front-most. Each test starts from a
 * fresh board.
 */
#include "Board.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrolin {
namespace {

using testing::pictureOf;
using testing::StartPicture;

// The large block covers 4 cells, Shape2 and Shape3 one each and the other six two each: 4 + 2 +
// 12 = 18 of the 20 cells.
TEST(StartLayout, CoversEighteenCellsAndLeavesTwoFree) {
    EXPECT_EQ(pictureOf(Board{}), StartPicture);
}

// Cells are 80 pixels wide and start 88 apart, so a block two cells long measures 88 + 80 = 168.
// In this table the magnitude of Tag is the number of cells covered, and the wide blocks have it
// negative.
TEST(StartLayout, BlocksHaveTheirKindsSizesAndColour) {
    struct Expected {
        BlockId id;
        const char* name;
        int Tag, width, height;
    };
    const Expected table[] = {
        {BlockId::Large_UIShape, "Large_UIShape", 4, 168, 168},
        {BlockId::Shape2, "Shape2", 1, 80, 80},
        {BlockId::Shape3, "Shape3", 1, 80, 80},
        {BlockId::Shape4, "Shape4", -2, 168, 80},
        {BlockId::Shape5, "Shape5", -2, 168, 80},
        {BlockId::Shape6, "Shape6", -2, 168, 80},
        {BlockId::Shape7, "Shape7", 2, 80, 168},
        {BlockId::Shape8, "Shape8", 2, 80, 168},
        {BlockId::Shape9, "Shape9", -2, 168, 80},
    };
    const Board board;
    for (const Expected& e : table) {
        const Block& b = board.block(e.id);
        EXPECT_EQ(b.name, e.name);
        EXPECT_EQ(b.Tag, e.Tag) << e.name;
        EXPECT_EQ(b.width, e.width) << e.name;
        EXPECT_EQ(b.height, e.height) << e.name;
        EXPECT_EQ(b.fill, Olive) << e.name;
    }
}

TEST(StartLayout, StackingOrderIsCreationOrderAndMarkersShowTheStartCorner) {
    const Board board;
    EXPECT_EQ(board.stackingOrder(), AllBlocks);
    EXPECT_EQ(board.marker(Corner::UpperLeft).colour, Lime);
    EXPECT_EQ(board.marker(Corner::UpperRight).colour, Yellow);
    EXPECT_EQ(board.marker(Corner::LowerLeft).colour, Yellow);
    EXPECT_EQ(board.marker(Corner::LowerRight).colour, Yellow);
    EXPECT_EQ(board.marker(Corner::LowerRight).name, "LowerRight_UIShape");
    EXPECT_EQ(board.MoveCount(), 0);
}

// A block holds its left and top edges but not left + width or top + height: Shape2 at (8, 184)
// with side 80 holds x from 8 to 87 and y from 184 to 263. The 8 pixels between two cells belong
// to a block only when it spans both.
TEST(ControlAtPos, EdgesAndGapsOnTheStartBoard) {
    struct Case {
        Point point;
        std::optional<BlockId> expected;
    };
    const Case cases[] = {
        {{90, 200}, std::nullopt},           // gap between Shape2 and Shape3
        {{90, 50}, BlockId::Large_UIShape},  // gap inside the large block
        {{88, 200}, std::nullopt},           // Shape2's right edge column is outside it
        {{87, 263}, BlockId::Shape2},        // its last pixel is inside
        {{87, 264}, std::nullopt},           // its bottom edge row is outside
        {{8, 184}, BlockId::Shape2},         // a cell's top-left pixel
        {{7, 8}, std::nullopt},              // the margin
        {{8, 7}, std::nullopt},
        {{200, 200}, std::nullopt},     // a free cell
        {{351, 439}, BlockId::Shape6},  // the grid's last pixel
        {{352, 439}, std::nullopt},
        {{-5, -5}, std::nullopt},  // off the board
    };
    const Board board;
    for (const Case& c : cases) {
        EXPECT_EQ(board.ControlAtPos(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST(ControlAtPos, TheFrontMostOverlappingBlockWins) {
    Board board;
    // Shape4 now covers x from 50 to 217 and y from 50 to 129, and the large block reaches 175
    // both ways, so both hold (60, 60). Shape4 is in front at first because it comes later in the
    // creation order.
    board.moveBlock(BlockId::Shape4, {50, 50});  // over the large block
    const Point overlap{60, 60};
    EXPECT_EQ(board.ControlAtPos(overlap), BlockId::Shape4);

    board.BringToFront(BlockId::Large_UIShape);
    EXPECT_EQ(board.ControlAtPos(overlap), BlockId::Large_UIShape);
    EXPECT_EQ(board.stackingOrder().back(), BlockId::Large_UIShape);

    board.SendToBack(BlockId::Large_UIShape);
    EXPECT_EQ(board.ControlAtPos(overlap), BlockId::Shape4);
    EXPECT_EQ(board.stackingOrder().front(), BlockId::Large_UIShape);
}

// The two calls work on the same board, so the second list also shows that Shape3 stays in front
// when Shape7 goes to the back.
TEST(StackingOrder, MovesOneBlockAndKeepsTheOthersInOrder) {
    Board board;
    board.BringToFront(BlockId::Shape3);
    EXPECT_EQ(board.stackingOrder(),
              (std::array{BlockId::Large_UIShape, BlockId::Shape2, BlockId::Shape4, BlockId::Shape5,
                          BlockId::Shape6, BlockId::Shape7, BlockId::Shape8, BlockId::Shape9,
                          BlockId::Shape3}));
    board.SendToBack(BlockId::Shape7);
    EXPECT_EQ(board.stackingOrder(),
              (std::array{BlockId::Shape7, BlockId::Large_UIShape, BlockId::Shape2, BlockId::Shape4,
                          BlockId::Shape5, BlockId::Shape6, BlockId::Shape8, BlockId::Shape9,
                          BlockId::Shape3}));
}

TEST(Reset, PutsBackPlacesMarkersAndCountButNotTheStackingOrder) {
    Board board;
    board.moveBlock(BlockId::Shape4, {184, 184});
    board.moveBlock(BlockId::Large_UIShape, {184, 272});
    // A place far off the board shows that the reset does not depend on where a block lies.
    board.moveBlock(BlockId::Shape9, {-300, 1000});
    // The corners light from the large block's place, here (184, 272), the lower right. Moving the
    // block does not light them by itself.
    board.lightReachedCorners();
    board.countMove();
    board.BringToFront(BlockId::Shape2);
    // Taken after Shape2 came to the front, so it differs from the creation order and a reset that
    // restored that order would fail.
    const auto stacking = board.stackingOrder();
    // Without a marker lit beforehand, the check for yellow after the reset would prove nothing.
    ASSERT_EQ(board.marker(Corner::LowerRight).colour, Lime);

    board.reset();
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
    EXPECT_EQ(board.stackingOrder(), stacking);
    EXPECT_EQ(board.marker(Corner::UpperLeft).colour, Lime);
    for (Corner corner : {Corner::UpperRight, Corner::LowerLeft, Corner::LowerRight}) {
        EXPECT_EQ(board.marker(corner).colour, Yellow);
    }

    board.reset();  // a second reset changes nothing more
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
    EXPECT_EQ(board.stackingOrder(), stacking);
}

}  // namespace
}  // namespace tavrolin
