/*
 * Tests a drag from press to release, and what a reset does in the middle of one. A press records
 * the block's place and the pointer, moves shift the block by the pointer's distance from there,
 * and the release hands the block to the drop rule. Drag and board are separate objects: the drag
 * changes the board's places, stacking and count, and the tests look at both. Calls made with no
 * drag running report it by an empty result.
 */
#include "BoardPicture.h"
#include "Drag.h"
#include "Solver.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

using testing::pictureOf;
using testing::StartPicture;

class DragTest : public ::testing::Test {
protected:
    // The board must be declared before the drag, which is constructed on it.
    Board board;
    Drag drag{board};

    Point placeOf(BlockId id) const { return {board.block(id).left, board.block(id).top}; }
};

TEST_F(DragTest, ThePressedBlockFollowsThePointerFreely) {
    // The pointer is nowhere near Shape3: the block is named by the caller, and only the pointer's
    // later distance from this point matters.
    ASSERT_TRUE(drag.press(BlockId::Shape3, {500, 400}));
    EXPECT_TRUE(drag.Dragging());
    EXPECT_EQ(board.stackingOrder().back(), BlockId::Shape3);
    EXPECT_EQ(drag.PressLeft(), 96);
    EXPECT_EQ(drag.PressTop(), 184);

    // The result holds the block's bounds from before this move.
    const auto before = drag.move({530, 390});  // 30 right, 10 up
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ((Point{before->left, before->top}), (Point{96, 184}));
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{126, 174}));

    // The pointer is now 1500 left and 1600 below the press point, so the block lies that far from
    // its press place.
    drag.move({-1000, 2000});  // no limit while dragging
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{96 - 1500, 184 + 1600}));
}

TEST_F(DragTest, MovesAndReleasesWithoutADragChangeNothing) {
    EXPECT_FALSE(drag.move({10, 10}).has_value());
    EXPECT_FALSE(drag.release().has_value());
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.stackingOrder(), AllBlocks);
    EXPECT_EQ(board.MoveCount(), 0);
}

TEST_F(DragTest, ReleaseEndsTheDragThroughTheDropRule) {
    drag.press(BlockId::Shape4, {0, 0});
    // Shape4 starts at top 8 and now lies at 180, 4 from the line at 184, so it snaps into the
    // free row.
    drag.move({0, 172});
    const auto result = drag.release();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->counted);
    EXPECT_EQ(placeOf(BlockId::Shape4), (Point{184, 184}));
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(drag.DraggedBlock(), BlockId::Shape4);  // kept after the drag
    EXPECT_FALSE(drag.release().has_value());         // a second release does nothing
    EXPECT_EQ(board.MoveCount(), 1);
}

// The press brought the block to the front; the release sends it to the back even though its place
// is unchanged. Staying in place is no move, so nothing is counted.
TEST_F(DragTest, PressAndReleaseWithoutMovingSendsTheBlockToTheBack) {
    drag.press(BlockId::Shape9, {50, 50});
    const auto result = drag.release();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->counted);
    EXPECT_EQ(placeOf(BlockId::Shape9), (Point{184, 272}));
    EXPECT_EQ(board.stackingOrder().front(), BlockId::Shape9);
    EXPECT_EQ(board.MoveCount(), 0);
}

TEST_F(DragTest, ASecondPressDuringADragIsIgnored) {
    drag.press(BlockId::Shape3, {100, 100});
    drag.move({150, 120});
    // The refused press must leave the first one whole: the block, its press place, the pointer's
    // start and the stacking order.
    EXPECT_FALSE(drag.press(BlockId::Shape2, {150, 120}));
    EXPECT_EQ(drag.DraggedBlock(), BlockId::Shape3);
    EXPECT_EQ(drag.PressLeft(), 96);
    EXPECT_EQ(drag.PressCursorX(), 100);
    EXPECT_EQ(board.stackingOrder().back(), BlockId::Shape3);

    // The left of 146 is 50 from the line at 96 but 38 from the one at 184, so the block changes
    // column.
    drag.release();  // (146, 204) snaps to (184, 184): free
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{184, 184}));
    EXPECT_EQ(placeOf(BlockId::Shape2), (Point{8, 184}));
}

// While a block is dragged its press cells still count as taken and the cells under it as free.
// They change places only at the release.
TEST_F(DragTest, ADraggedBlockRestsAtItsPressPlaceUntilTheDropRuleDecides) {
    const std::vector<Cell> startFree{{2, 2}, {3, 2}};
    EXPECT_EQ(drag.freeCells(), startFree);
    drag.press(BlockId::Shape9, {0, 0});
    drag.move({0, -88});  // over the free cells, not yet dropped
    EXPECT_EQ(placeOf(BlockId::Shape9), (Point{184, 184}));
    EXPECT_EQ(drag.restingPlace(BlockId::Shape9), (Point{184, 272}));
    EXPECT_EQ(drag.restingPlace(BlockId::Shape8), placeOf(BlockId::Shape8));
    EXPECT_EQ(drag.freeCells(), startFree);

    drag.release();
    EXPECT_EQ(drag.restingPlace(BlockId::Shape9), (Point{184, 184}));
    EXPECT_EQ(drag.freeCells(), (std::vector<Cell>{{2, 3}, {3, 3}}));
}

// The board the player had built when a reset came in the middle of a drag:
// Shape2 and Shape3 moved into the free row, the large block down one row
// onto their start cells.
class ResetDuringDrag : public DragTest {
protected:
    void SetUp() override {
        // The order matters: the large block can move down a row only after Shape2 and Shape3 have
        // left the two cells below it. Each drop is accepted and counted, which gives the 3 moves
        // checked below.
        testing::dropAt(board, BlockId::Shape2, {184, 184});
        testing::dropAt(board, BlockId::Shape3, {272, 184});
        testing::dropAt(board, BlockId::Large_UIShape, {8, 96});
        ASSERT_EQ(pictureOf(board),
                  "..44\n"
                  "LL55\n"
                  "LL23\n"
                  "7899\n"
                  "7866");
        ASSERT_EQ(board.MoveCount(), 3);
    }
};

TEST_F(ResetDuringDrag, TheDragEndsByTheDropRuleBeforeTheBoardIsReset) {
    drag.press(BlockId::Large_UIShape, {300, 300});
    drag.move({303, 298});
    // Returns the result of the drop that ended the drag, decided on the board as it was before
    // the reset.
    const auto ended = drag.resetBoard();
    ASSERT_TRUE(ended.has_value());
    EXPECT_FALSE(ended->counted);  // (11, 94) snaps back onto its press place
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
    // The drop sent the block to the back and the reset keeps the stacking order, so this shows
    // that the drop rule ran.
    EXPECT_EQ(board.stackingOrder().front(), BlockId::Large_UIShape);

    // What followed in the window: another button pressed, a small move and
    // a release. Nothing of the old drag is left to refuse a drop onto.
    EXPECT_TRUE(drag.press(BlockId::Large_UIShape, {310, 310}));
    // The new press place comes from the reset board; the old drag had picked the block up at top
    // 96.
    EXPECT_EQ(drag.PressTop(), 8);
    // The block lies at (13, 10) and snaps back to (8, 8), so the release counts nothing.
    drag.move({315, 312});
    drag.release();
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
}

TEST_F(ResetDuringDrag, AReleaseAfterTheResetCountsNothing) {
    drag.press(BlockId::Large_UIShape, {300, 300});
    drag.resetBoard();
    // The reset has already ended the drag, so the late release of the button finds nothing to
    // drop.
    EXPECT_FALSE(drag.release().has_value());
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
}

TEST_F(ResetDuringDrag, ADropThatWouldCountIsUndoneByTheReset) {
    drag.press(BlockId::Large_UIShape, {300, 300});
    // From (8, 96) the block goes to (8, 8), onto two free cells and two of its own, so the drop
    // is accepted. It raises the count from 3 to 4 before the reset sets it to 0.
    drag.move({300, 300 - 88});  // back to the upper-left corner: a move
    const auto ended = drag.resetBoard();
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->counted);
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
    EXPECT_EQ(board.marker(Corner::UpperLeft).colour, Lime);
}

TEST_F(DragTest, AResetWithNoDragIsThePlainReset) {
    testing::dropAt(board, BlockId::Shape4, {184, 184});
    // An empty result means only that no drag was ended; the board is reset all the same.
    EXPECT_FALSE(drag.resetBoard().has_value());
    EXPECT_EQ(pictureOf(board), StartPicture);
    EXPECT_EQ(board.MoveCount(), 0);
}

}  // namespace
}  // namespace tavrolin
