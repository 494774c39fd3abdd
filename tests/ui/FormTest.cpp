#include "FormFixture.h"
#include "PointerLosses.h"
#include "Solver.h"
#include "TextInk.h"

#include "BoardPanel.h"
#include "CircleShape.h"
#include "GameFont.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace tavrolin {

namespace {

using tavrolin::testing::Shape4Down;
using tavrolin::testing::StartPicture;

const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Olive(128, 128, 0);

// ----- The window as laid out ------------------------------------------------

TEST_F(FormFixture, WindowIsFixedSizeWithItsCaptionAndNoMaximize) {
    EXPECT_EQ(form.windowTitle(), "Slide the blocks :)");
    EXPECT_EQ(form.size(), QSize(440, 498));
    EXPECT_EQ(form.minimumSize(), QSize(440, 498));
    EXPECT_EQ(form.maximumSize(), QSize(440, 498));
    EXPECT_EQ(form.pos(), QPoint(192, 114));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(FormFixture, ControlsStandWhereTheyWereLaidOut) {
    struct Control {
        const char* name;
        QWidget* widget;
        QRect geometry;
        bool visible;
    };
    const Control controls[] = {
        {"UpperLeft_UIShape", form.UpperLeft_UIShape, {8, 8, 25, 25}, true},
        {"UpperRight_UIShape", form.UpperRight_UIShape, {408, 8, 25, 25}, true},
        {"LowerLeft_UIShape", form.LowerLeft_UIShape, {8, 456, 25, 25}, true},
        {"LowerRight_UIShape", form.LowerRight_UIShape, {408, 456, 25, 25}, true},
        {"Panel1", form.Panel1, {40, 16, 361, 449}, true},
        {"Memo1", form.Memo1, {81, 472, 192, 17}, true},
        {"Memo2", form.Memo2, {416, 64, 241, 113}, false},
        {"Edit1", form.Edit1, {424, 240, 153, 21}, false},
        {"Edit2", form.Edit2, {424, 272, 153, 21}, false},
        {"NOM_UIEdit", form.NOM_UIEdit, {296, 472, 41, 21}, true},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        EXPECT_EQ(c.widget->isVisible(), c.visible) << c.name;
    }
    EXPECT_EQ(form.Memo1->toPlainText(), "Slide the large block to all 4 corners");
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(form.Edit1->text(), "Edit1");
    EXPECT_EQ(form.Edit2->text(), "Edit2");
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
    EXPECT_TRUE(form.NOM_UIEdit->isReadOnly());
    EXPECT_TRUE(form.NOM_UIEdit->hasFrame());
    EXPECT_EQ(form.NOM_UIEdit->palette().color(QPalette::Base),
              form.palette().color(QPalette::Button));
}

TEST_F(FormFixture, TextIsInTheGameFontAndNeverMissing) {
    if (bitmapFaceFits(1.0)) {
        EXPECT_EQ(form.font().pixelSize(), 11);
        EXPECT_EQ(form.font().families().value(0), "MS Sans Serif");
    } else {
        // Without Wine's bitmap face a scalable one stands in for it.
        EXPECT_TRUE(fallbackFamilies().contains(form.font().families().value(0)));
        EXPECT_LE(form.font().pixelSize(), 11);
    }
    EXPECT_FALSE(QFontInfo(form.Memo1->font()).family().isEmpty());

    // Some dark pixels of text stand on the instruction's button face.
    const QImage memo = form.Memo1->grab().toImage();
    EXPECT_GT(inkPixels(memo, memo.rect()), 50);
}

TEST_F(FormFixture, StartIsPaintedAsTheBoardSays) {
    EXPECT_EQ(picture(), StartPicture);
    const QImage shot = form.grab().toImage();
    const QColor face = form.palette().color(QPalette::Button);
    auto at = [&](QPoint p) { return QColor(shot.pixel(p)).toRgb(); };

    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            const bool empty = row == 2 && column >= 2;
            EXPECT_EQ(at(cell(column, row)), empty ? face : Olive) << column << "," << row;
        }
    }
    EXPECT_EQ(at(onBoard(8, 8)), QColor(Qt::black));  // a block's outline
    EXPECT_EQ(at(onBoard(9, 9)), Olive);
    EXPECT_EQ(at(onBoard(175, 175)), QColor(Qt::black));  // the large block's last pixel
    EXPECT_EQ(at(onBoard(90, 200)), face);                // a gap
    EXPECT_EQ(at(onBoard(0, 0)).rgb(), form.Panel1->palette().color(QPalette::Light).rgb());
    EXPECT_EQ(at(onBoard(360, 448)).rgb(), form.Panel1->palette().color(QPalette::Dark).rgb());

    EXPECT_EQ(at({20, 20}), Lime);
    EXPECT_EQ(at({420, 20}), Yellow);
    EXPECT_EQ(at({20, 468}), Yellow);
    EXPECT_EQ(at({420, 468}), Yellow);
    EXPECT_EQ(at({20, 8}), QColor(Qt::black));  // a marker's outline
}

TEST_F(FormFixture, FocusStartsOnTheInstructionAndTabSkipsHiddenControls) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.NOM_UIEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
}

TEST_F(FormFixture, TypingIntoTheReadOnlyFieldsChangesNothing) {
    QTest::keyClicks(form.NOM_UIEdit, "12");
    QTest::keyClick(form.NOM_UIEdit, Qt::Key_Backspace);
    QTest::keyClicks(form.Memo1, "xy");
    QTest::keyClick(form.Memo1, Qt::Key_Delete);
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
    EXPECT_EQ(form.Memo1->toPlainText(), "Slide the large block to all 4 corners");
}

// ----- Dragging --------------------------------------------------------------

class DragWithEachButton : public FormFixture,
                           public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(DragWithEachButton, MovesABlockIntoFreeCellsAndCountsIt) {
    const QPoint from = cell(2, 0);
    drag(from, from + QPoint(0, 172), GetParam());
    EXPECT_EQ(picture(), Shape4Down);
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
    EXPECT_FALSE(form.drag().Dragging());
    EXPECT_EQ(QColor(form.grab().toImage().pixel(cell(2, 2))), Olive);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DragWithEachButton,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

TEST_F(FormFixture, TheBlockFollowsThePointerAndIsRepaintedAtOnce) {
    const QPoint from = cell(1, 2);  // Shape3 at (96, 184)
    press(from);
    EXPECT_EQ(form.board().stackingOrder().back(), BlockId::Shape3);
    moveTo(from + QPoint(30, -10));

    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{126, 174}));
    const QPoint screen = form.mapToGlobal(from);
    EXPECT_EQ(form.Edit2->text(), QString("126  %1  %2").arg(screen.x()).arg(screen.x() + 30));
    EXPECT_EQ(form.Edit1->text(), QString("174  %1  %2").arg(screen.y()).arg(screen.y() - 10));
    // Drawn over the large block it now overlaps.
    EXPECT_EQ(QColor(form.grab().toImage().pixel(onBoard(130, 176))), Olive);

    release(from + QPoint(30, -10));
    EXPECT_EQ(picture(), StartPicture);  // (126, 174) snaps onto Shape3's own place
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(FormFixture, EachMoveIsPaintedBeforeTheHandlerReturns) {
    PaintCounter counter;
    form.Panel1->installEventFilter(&counter);
    const QPoint pressed = form.mapToGlobal(cell(1, 2));
    form.Large_UIShapeMouseDown(BlockId::Shape3, Qt::LeftButton, pressed);
    QApplication::processEvents();
    counter.paints = 0;
    // Called straight, with no event loop after it: only a synchronous
    // repaint can have painted.
    form.Large_UIShapeMouseMove(Qt::LeftButton, pressed + QPoint(5, 5));
    EXPECT_EQ(counter.paints, 1);
    form.Large_UIShapeMouseUp();
}

TEST_F(FormFixture, ALeftDragLeavesTheBoardAndStillDropsByTheRule) {
    const QPoint from = cell(2, 0);  // Shape4 at (184, 8)
    press(from);
    moveTo(from + QPoint(316, 100));
    moveTo(from + QPoint(316, 172));  // free left 500, free top 180
    EXPECT_EQ(placeOf(BlockId::Shape4), (Point{500, 180}));
    release(from + QPoint(316, 172));
    EXPECT_EQ(picture(), Shape4Down);
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
}

TEST_F(FormFixture, ARefusedDropGoesBackAndCountsNothing) {
    drag(cell(0, 2), cell(0, 2) + QPoint(52, 6));  // Shape2 onto Shape3
    EXPECT_EQ(picture(), StartPicture);
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
    EXPECT_EQ(form.board().stackingOrder().front(), BlockId::Shape2);
}

TEST_F(FormFixture, StrayPointerEventsChangeNothing) {
    struct Stray {
        const char* what;
        void (*act)(FormFixture&);
    };
    const Stray strays[] = {
        {"a move with no button over blocks",
         [](FormFixture& f) {
             f.moveTo(f.cell(0, 0));
             f.moveTo(f.cell(1, 2));
         }},
        {"a release with no press",
         [](FormFixture& f) { QTest::mouseRelease(f.window(), Qt::LeftButton, {}, f.cell(1, 2)); }},
        {"a right press on a free cell, released over a block",
         [](FormFixture& f) {
             f.press(f.cell(2, 2), Qt::RightButton);
             f.moveTo(f.cell(2, 3));
             f.release(f.cell(2, 3), Qt::RightButton);
         }},
        {"a left press in a gap, dragged over a block",
         [](FormFixture& f) {
             f.press(f.onBoard(90, 200));
             f.moveTo(f.cell(1, 2));
             f.release(f.cell(1, 2));
         }},
        {"a left press in a gap, then a right press on a block while it is held",
         [](FormFixture& f) {
             f.press(f.onBoard(90, 200));
             f.press(f.cell(1, 2), Qt::RightButton);
             f.moveTo(f.cell(2, 2));
             f.release(f.cell(2, 2), Qt::RightButton);
             f.release(f.cell(2, 2));
         }},
        // Only the left button's release ends the board's hold.
        {"a left press in a gap, then a right click and a middle drag on blocks while it is held",
         [](FormFixture& f) {
             f.press(f.onBoard(90, 200));
             QTest::mouseClick(f.window(), Qt::RightButton, {}, f.cell(1, 2));
             f.press(f.cell(2, 0), Qt::MiddleButton);
             f.moveTo(f.cell(2, 2));
             f.release(f.cell(2, 2), Qt::MiddleButton);
             f.release(f.cell(2, 2));
         }},
    };
    for (const Stray& stray : strays) {
        const auto stacking = form.board().stackingOrder();
        stray.act(*this);
        EXPECT_EQ(picture(), StartPicture) << stray.what;
        EXPECT_EQ(form.board().stackingOrder(), stacking) << stray.what;
        EXPECT_EQ(form.Edit1->text(), "Edit1") << stray.what;
        EXPECT_EQ(form.NOM_UIEdit->text(), "0") << stray.what;
        EXPECT_FALSE(form.drag().Dragging()) << stray.what;
    }
}

// A left release the board never saw, here one that a modal box took, leaves
// no hold behind: the next press of another button with the left one up
// ends it, and a right-button drag works again.
TEST_F(FormFixture, ALeftReleaseTheBoardNeverSawLeavesNoHoldOnThePointer) {
    press(onBoard(90, 200));  // in a gap
    {
        QDialog box(&form);
        box.setModal(true);
        box.show();
        QApplication::processEvents();
        release(onBoard(90, 200));
    }
    drag(cell(2, 0), cell(2, 2), Qt::RightButton);
    EXPECT_EQ(picture(), Shape4Down);
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
}

TEST_F(FormFixture, ASecondButtonDoesNotRestartTheDragAndTheFirstReleaseEndsIt) {
    const QPoint from = cell(1, 2);  // Shape3
    press(from);
    moveTo(from + QPoint(88, 0));
    press(cell(0, 2), Qt::RightButton);  // over Shape2: ignored
    EXPECT_EQ(form.drag().DraggedBlock(), BlockId::Shape3);
    EXPECT_EQ(form.drag().PressLeft(), 96);
    moveTo(from + QPoint(90, 2));
    release(from + QPoint(90, 2), Qt::RightButton);
    EXPECT_FALSE(form.drag().Dragging());
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{184, 184}));
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");

    moveTo(from + QPoint(200, 200));  // the left button is still held
    release(from + QPoint(200, 200));
    EXPECT_EQ(placeOf(BlockId::Shape3), (Point{184, 184}));
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
}

TEST_F(FormFixture, PressingTheDragsOwnButtonAgainDropsTheLostDragFirst) {
    const QPoint from = cell(2, 0);  // Shape4
    press(from);
    moveTo(from + QPoint(0, 172));
    // Its release never came; the same button goes down again on Shape2.
    QTest::mousePress(window(), Qt::LeftButton, {}, cell(0, 2));
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
    EXPECT_EQ(placeOf(BlockId::Shape4), (Point{184, 184}));
    EXPECT_EQ(form.drag().DraggedBlock(), BlockId::Shape2);
    EXPECT_TRUE(form.drag().Dragging());
    release(cell(0, 2));
    EXPECT_EQ(picture(), Shape4Down);
}

TEST_F(FormFixture, ADoubleClickOnABlockIsAFurtherPress) {
    QTest::mouseDClick(window(), Qt::LeftButton, {}, cell(1, 2));
    EXPECT_FALSE(form.drag().Dragging());
    EXPECT_EQ(picture(), StartPicture);
    EXPECT_EQ(form.board().stackingOrder().front(), BlockId::Shape3);
}

// When the pointer is taken from a drag, the drag ends where the last move
// left the block, through the drop rule.
TEST_F(FormFixture, ADragWhosePointerIsTakenEndsThroughTheDropRule) {
    const PointerLoss losses[] = {
        ModalWindowOpens,
        WindowIsHidden,
        AnotherWindowTakesTheFocus,
        {"the desktop takes the pointer away with the button held",
         [](QWidget& window) {
             // As Qt passes a leave on from the window system to the window.
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(window.windowHandle(), &leave);
         }},
        {"a move arrives with the button no longer held",
         [](QWidget& window) {
             QMouseEvent move(QEvent::MouseMove, QPointF(200, 250),
                              window.mapToGlobal(QPointF(240, 266)), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QApplication::sendEvent(static_cast<TForm1&>(window).Panel1, &move);
         }},
        {"a move arrives with its own button no longer held but another one held",
         [](QWidget& window) {
             QMouseEvent move(QEvent::MouseMove, QPointF(200, 250),
                              window.mapToGlobal(QPointF(240, 266)), Qt::NoButton, Qt::RightButton,
                              Qt::NoModifier);
             QApplication::sendEvent(static_cast<TForm1&>(window).Panel1, &move);
         }},
    };
    for (const PointerLoss& loss : losses) {
        form.NOM_UIEditDblClick();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QPoint from = cell(2, 0);
        press(from);
        moveTo(from + QPoint(0, 172));
        loss.take(form);
        EXPECT_FALSE(form.drag().Dragging()) << loss.what;
        EXPECT_EQ(picture(), Shape4Down) << loss.what;
        EXPECT_EQ(form.NOM_UIEdit->text(), "1") << loss.what;
        release(from + QPoint(0, 172));  // the late release changes nothing
        EXPECT_EQ(form.NOM_UIEdit->text(), "1") << loss.what;
    }
}

// ----- Markers and reset -------------------------------------------------------

TEST_F(FormFixture, AWholeGamePlayedWithTheMouseLightsEveryMarker) {
    struct Leg {
        Point corner;
        CircleShape* marker;
    };
    const Leg legs[] = {{{184, 8}, form.UpperRight_UIShape},
                        {{184, 272}, form.LowerRight_UIShape},
                        {{8, 272}, form.LowerLeft_UIShape}};
    int moves = 0;
    for (const Leg& leg : legs) {
        EXPECT_EQ(leg.marker->brush(), Yellow);
        const auto solution = tavrolin::testing::solve(form.board(), [&](const Board& b) {
            return tavrolin::testing::largeBlockAt(b, leg.corner);
        });
        ASSERT_TRUE(solution.has_value());
        for (const tavrolin::testing::Move& move : *solution) {
            // Picked up in its top-left cell, let go exactly over the target.
            const Point from = placeOf(move.block);
            drag(onBoard(from.x + 40, from.y + 40), onBoard(move.to.x + 40, move.to.y + 40));
            ASSERT_EQ(placeOf(move.block), move.to);
            EXPECT_EQ(form.NOM_UIEdit->text(), QString::number(++moves));
        }
        EXPECT_EQ(leg.marker->brush(), Lime);
    }
    const QImage shot = form.grab().toImage();
    for (QPoint centre : {QPoint(20, 20), QPoint(420, 20), QPoint(20, 468), QPoint(420, 468)}) {
        EXPECT_EQ(QColor(shot.pixel(centre)), Lime);
    }

    QTest::mouseDClick(window(), Qt::LeftButton, {}, form.NOM_UIEdit->geometry().center());
    EXPECT_EQ(picture(), StartPicture);
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
    EXPECT_EQ(form.UpperLeft_UIShape->brush(), Lime);
    for (const Leg& leg : legs) EXPECT_EQ(leg.marker->brush(), Yellow);
}

TEST_F(FormFixture, ADoubleClickOnTheCounterResetsMidGame) {
    drag(cell(2, 0), cell(2, 2));
    ASSERT_EQ(form.NOM_UIEdit->text(), "1");
    QTest::mouseDClick(window(), Qt::LeftButton, {}, form.NOM_UIEdit->geometry().center());
    EXPECT_EQ(picture(), StartPicture);
    EXPECT_EQ(form.NOM_UIEdit->text(), "0");
    EXPECT_EQ(form.board().MoveCount(), 0);
    EXPECT_EQ(QColor(form.grab().toImage().pixel(cell(2, 2))),
              form.palette().color(QPalette::Button));
}

TEST_F(FormFixture, DoubleClicksElsewhereOrWithAnotherButtonDoNotReset) {
    drag(cell(2, 0), cell(2, 2));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, form.Memo1->geometry().center());
    QTest::mouseDClick(window(), Qt::LeftButton, {}, onBoard(90, 200));
    QTest::mouseClick(window(), Qt::LeftButton, {}, form.NOM_UIEdit->geometry().center());
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::BackButton}) {
        QTest::mouseDClick(window(), button, {}, form.NOM_UIEdit->geometry().center());
    }
    EXPECT_EQ(picture(), Shape4Down);
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
}

}  // namespace

}  // namespace tavrolin
