#include "BoardPicture.h"
#include "Drag.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

using testing::pictureOf;
using testing::StartPicture;

class DragTest : public ::testing::Test {
protected:
    Board board;
    Drag drag{board};

    Point placeOf(BlockId id) const { return {board.block(id).left, board.block(id).top}; }
};

TEST_F(DragTest, ThePressedBlockFollowsThePointerFreely) {
    ASSERT_TRUE(drag.press(BlockId::Shape3, {500, 400}));
    EXPECT_TRUE(drag.Dragging());
    EXPECT_EQ(board.stackingOrder().back(), BlockId::Shape3);
    EXPECT_EQ(drag.PressLeft(), 96);
    EXPECT_EQ(drag.PressTop(), 184);

    const auto before = drag.move({530, 390});  // 30 right, 10 up
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ((Point{before->left, before->top}), (Point{96, 184}));
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{126, 174}));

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
    drag.move({0, 172});
    const auto result = drag.release();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->counted);
    EXPECT_EQ(placeOf(BlockId::Shape4), (Point{184, 184}));
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(drag.DraggedBlock(), BlockId::Shape4);  // kept after the drag
    EXPECT_FALSE(drag.release().has_value());          // a second release does nothing
    EXPECT_EQ(board.MoveCount(), 1);
}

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
    EXPECT_FALSE(drag.press(BlockId::Shape2, {150, 120}));
    EXPECT_EQ(drag.DraggedBlock(), BlockId::Shape3);
    EXPECT_EQ(drag.PressLeft(), 96);
    EXPECT_EQ(drag.PressCursorX(), 100);
    EXPECT_EQ(board.stackingOrder().back(), BlockId::Shape3);

    drag.release();  // (146, 204) snaps to (184, 184): free
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{184, 184}));
    EXPECT_EQ(placeOf(BlockId::Shape2), (Point{8, 184}));
}

}  // namespace
}  // namespace tavrolin
