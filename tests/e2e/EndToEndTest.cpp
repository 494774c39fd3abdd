/*
 * Plays the game from outside: a test starts the real program through RunningGame, sends it
 * pointer input and judges the outcome from pictures of the screen, the window's name and the exit
 * code. After an input a test waits for the expected picture and then asserts on the shot it got
 * back, because waitFor returns an image and not whether the condition held. The counter is
 * compared as a picture, so a test sees that it changed or returned to an earlier look, not which
 * number it shows.
 */
#include "BoardPicture.h"
#include "DropRule.h"
#include "RunningGame.h"
#include "ScreenReading.h"
#include "Solver.h"
#include "TextInk.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrolin {

namespace {

using tavrolin::testing::Shape4Down;
using tavrolin::testing::StartPicture;

constexpr QRect InstructionArea = GoalField;

// Google Test builds a new fixture for each test, so each one starts with its own process. The
// fatal assertion in SetUp keeps the test body from running when there is no window to drive.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.started()) << "the game's window did not appear"; }
    RunningGame game;
};

TEST_F(EndToEnd, OpensTheWindowInTheStartLayout) {
    EXPECT_EQ(game.windowName(), "Slide the blocks :)");
    EXPECT_EQ(game.clientArea(), QRect(192, 114, 440, 498));

    const QImage start = game.shot();
    EXPECT_EQ(coveredCells(start), coveredCells(StartPicture));
    EXPECT_EQ(markerColours(start), "LYYY");
    // The large block is one piece across its inner gap; the free cells show the board.
    EXPECT_EQ(start.pixelColor(RunningGame::onBoard(92, 50)), ShownOlive);
    // Board x 92 lies in the gap between column 0, which spans 8 to 87, and column 1, which begins
    // at 96; y 224 is the middle of row 2.
    EXPECT_NE(start.pixelColor(RunningGame::onBoard(92, 224)), ShownOlive);

    EXPECT_GT(inkPixels(start, InstructionArea), 50) << "the instruction's text is missing";
}

TEST_F(EndToEnd, AnAcceptedMoveIsShownAndCounted) {
    const QImage counterAtStart = game.shot().copy(CounterArea);
    // 172 pixels is four short of two cell steps of 88, yet the expected picture is the one the
    // exact drag in the reset test gives.
    game.drag(RunningGame::cellCentre(2, 0), RunningGame::cellCentre(2, 0) + QPoint(0, 172));
    // The block covers those cells already before the release; the count
    // changes only with the drop.
    const QImage after = game.waitFor(
        [&](const QImage& image) { return image.copy(CounterArea) != counterAtStart; });
    EXPECT_EQ(coveredCells(after), coveredCells(Shape4Down));
    EXPECT_NE(after.copy(CounterArea), counterAtStart) << "the count did not change";
}

TEST_F(EndToEnd, ARefusedDropFollowsThePointerThenGoesBack) {
    const QImage counterAtStart = game.shot().copy(CounterArea);
    const QPoint from = RunningGame::cellCentre(0, 2);  // Shape2, let go over Shape3
    const QPoint leftPart = RunningGame::onBoard(30, 220);
    game.press(from);
    game.moveTo(from + QPoint(26, 3));
    game.moveTo(from + QPoint(52, 6));
    // A block that follows exactly spans 34 to 113 after the first move and 60 to 139 after the
    // second. Either way it has left x 30 and covers x 92, so both checks hold whichever step the
    // shot catches.
    const QImage midDrag =
        game.waitFor([&](const QImage& image) { return image.pixelColor(leftPart) != ShownOlive; });
    EXPECT_NE(midDrag.pixelColor(leftPart), ShownOlive) << "the block did not follow the pointer";
    EXPECT_EQ(midDrag.pixelColor(RunningGame::onBoard(92, 224)), ShownOlive);  // now over the gap
    game.release();

    const QImage after =
        game.waitFor([&](const QImage& image) { return image.pixelColor(leftPart) == ShownOlive; });
    EXPECT_EQ(coveredCells(after), coveredCells(StartPicture));
    EXPECT_NE(after.pixelColor(RunningGame::onBoard(92, 224)), ShownOlive);
    EXPECT_EQ(after.copy(CounterArea), counterAtStart);
}

TEST_F(EndToEnd, ADoubleClickOnTheCounterResets) {
    // Right after the start a reset changes nothing but the counter's focus
    // and selection, which a double-click on any text field brings.
    const QImage counterUntouched = game.shot().copy(CounterArea);
    // The counter's picture after this double-click is the reference for a reset, focus and
    // selection included. The second double-click brings the same focus and selection, so the two
    // can be compared pixel for pixel.
    game.doubleClick(CounterArea.center());
    const QImage counterAtZero = game.waitFor([&](const QImage& image) {
                                         return image.copy(CounterArea) != counterUntouched;
                                     })
                                     .copy(CounterArea);
    EXPECT_EQ(coveredCells(game.shot()), coveredCells(StartPicture));

    game.drag(RunningGame::cellCentre(2, 0), RunningGame::cellCentre(2, 2));
    const QImage moved =
        game.waitFor([&](const QImage& image) { return image.copy(CounterArea) != counterAtZero; });
    // Fatal, because a reset of a board that never changed would prove nothing.
    ASSERT_EQ(coveredCells(moved), coveredCells(Shape4Down));

    game.doubleClick(CounterArea.center());
    const QImage after = game.waitFor([&](const QImage& image) {
        return coveredCells(image) == coveredCells(StartPicture) &&
               image.copy(CounterArea) == counterAtZero;
    });
    EXPECT_EQ(coveredCells(after), coveredCells(StartPicture));
    EXPECT_EQ(after.copy(CounterArea), counterAtZero);
}

TEST_F(EndToEnd, AWholeGameLightsEveryMarkerAndClosingEndsCleanly) {
    struct Leg {
        Point corner;
        const char* markersAfter;
    };
    // 184 is 8 + 2 * 88 and 272 is 8 + 3 * 88, so the large block visits the upper right, lower
    // right and lower left. These turn the second, fourth and third letter to L, and a letter that
    // is L stays L.
    const Leg legs[] = {{{184, 8}, "LLYY"}, {{184, 272}, "LLYL"}, {{8, 272}, "LLLL"}};
    Board model;  // what the screen should show after each move
    for (const Leg& leg : legs) {
        const auto solution = tavrolin::testing::solve(
            model, [&](const Board& b) { return tavrolin::testing::largeBlockAt(b, leg.corner); });
        ASSERT_TRUE(solution.has_value());
        for (const tavrolin::testing::Move& move : *solution) {
            const Block& block = model.block(move.block);
            const Point press{block.left, block.top};
            game.drag(RunningGame::onBoard(press.x + 40, press.y + 40),
                      RunningGame::onBoard(move.to.x + 40, move.to.y + 40));
            // The model takes the same move as the screen: it supplies the next expected picture,
            // the next press position and the start for solving the next leg.
            tavrolin::testing::dropAt(model, move.block, move.to);

            const std::string expected = coveredCells(tavrolin::testing::pictureOf(model));
            const QImage shown =
                game.waitFor([&](const QImage& image) { return coveredCells(image) == expected; });
            ASSERT_EQ(coveredCells(shown), expected);
        }
        const QImage shown = game.waitFor(
            [&](const QImage& image) { return markerColours(image) == leg.markersAfter; });
        EXPECT_EQ(markerColours(shown), leg.markersAfter);
    }
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST_F(EndToEnd, ClosingTheWindowEndsTheProgram) { EXPECT_EQ(game.closeWindow(), 0); }

// Uses no fixture, since it needs two programs with different environments; the inner block ends
// the first before the second starts. The scale goes only into the child's environment, so the
// test has to double the field itself.
TEST(EndToEndScaled, AtScaleTwoTheInstructionIsDrawnTwiceAsLargeAndWhole) {
    QRect atOne;
    {
        RunningGame game;
        ASSERT_TRUE(game.started());
        atOne = inkOf(game.shot(), InstructionArea);
    }
    RunningGame game{{"QT_SCALE_FACTOR=2"}};
    ASSERT_TRUE(game.started()) << "the game's window did not appear at scale 2";
    EXPECT_EQ(game.clientArea().size(), QSize(880, 996));
    const QRect field(InstructionArea.topLeft() * 2, InstructionArea.size() * 2);
    const QRect atTwo = inkOf(game.shot(), field);
    // Both must hold ink before the ratios below divide by the size at 1x.
    ASSERT_FALSE(atOne.isEmpty());
    ASSERT_FALSE(atTwo.isEmpty());

    // Glyphs twice as tall, not glyphs of the 1x size spread over twice the width.
    EXPECT_NEAR(double(atTwo.height()) / atOne.height(), 2.0, 0.25)
        << atOne.height() << " pixels high at 1x, " << atTwo.height() << " at 2x";
    EXPECT_NEAR(double(atTwo.width()) / atOne.width(), 2.0, 0.3)
        << atOne.width() << " pixels wide at 1x, " << atTwo.width() << " at 2x";
    // Whole, with room to the field's edge.
    EXPECT_GT(atTwo.left(), field.left());
    EXPECT_GT(atTwo.top(), field.top());
    EXPECT_LT(atTwo.bottom(), field.bottom());
    // Leaves at least eight free pixel columns on the right, which is four at 1x.
    EXPECT_LE(atTwo.right(), field.right() - 8) << "the text reaches the field's edge";
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace

}  // namespace tavrolin
