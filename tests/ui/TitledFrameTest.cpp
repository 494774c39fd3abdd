// The frame with the game's own title bar, as on Wayland, here on Qt's
// offscreen platform: what it offers, and the sizes it takes.
#include "BoardPicture.h"
#include "TitleBar.h"
#include "TitledFrame.h"
#include "Tavrolin_frm.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QSize Normal(440, 498 + TitleBar::Height);

class TitledFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        bar = frame.findChild<TitleBar*>();
        ASSERT_NE(bar, nullptr);
    }

    TitledFrame frame{std::make_unique<TForm1>()};
    TForm1& form = frame.form();
    TitleBar* bar = nullptr;
};

TEST_F(TitledFrameTest, TheBarHoldsMinimizeAndCloseAndLeavesMaximizesPlaceEmpty) {
    EXPECT_EQ(frame.size(), Normal);
    EXPECT_EQ(frame.windowTitle(), "Slide the blocks :)");
    EXPECT_EQ(form.geometry(), QRect(0, TitleBar::Height, 440, 498));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 440, TitleBar::Height));
    // Where Qt's own title bar has its three buttons: close, maximize, minimize.
    EXPECT_EQ(bar->closeButton(), QRect(440 - 8 - 18, 6, 18, 18));
    EXPECT_EQ(bar->minimizeButton(), QRect(440 - 8 - 3 * 18 - 2 * 5, 6, 18, 18));
}

// A maximized or fullscreen window takes the size it is given, with the form
// where it was; any other size is turned back.
TEST_F(TitledFrameTest, TakesTheMaximizedAndFullscreenSizesAndOnlyThose) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_GT(screen.width(), Normal.width());
    struct Case {
        Qt::WindowState state;
        const char* name;
    };
    for (const Case& c : {Case{Qt::WindowMaximized, "maximized"},
                          Case{Qt::WindowFullScreen, "fullscreen"}}) {
        frame.setWindowState(c.state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() != Normal; })) << c.name;
        EXPECT_EQ(frame.size().width(), screen.width()) << c.name;
        EXPECT_EQ(form.geometry(), QRect(0, TitleBar::Height, 440, 498)) << c.name;
        EXPECT_EQ(bar->width(), frame.width()) << c.name;

        frame.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; })) << c.name;
        EXPECT_EQ(frame.size(), Normal) << c.name;
    }
    // As a compositor's resize or tiled layout asks.
    frame.windowHandle()->resize(600, 700);
    QTest::qWait(200);
    EXPECT_EQ(frame.size(), Normal);
}

// The form watches whichever window it is in: in the frame too, a drag whose
// pointer is taken ends where the last move left the block, by the drop rule.
TEST_F(TitledFrameTest, ADragWhosePointerIsTakenEndsThroughTheDropRule) {
    struct Loss {
        const char* what;
        void (*take)(TitledFrame&);
    };
    const Loss losses[] = {
        {"the compositor maximizes the window",
         [](TitledFrame& f) {
             f.setWindowState(Qt::WindowMaximized);
             QApplication::processEvents();
             f.setWindowState(Qt::WindowNoState);
         }},
        {"a modal window opens",
         [](TitledFrame& f) {
             QDialog dialog(&f);
             dialog.setModal(true);
             dialog.show();
             QApplication::processEvents();
         }},
        {"another window takes the focus",
         [](TitledFrame& f) {
             ASSERT_TRUE(f.isActiveWindow());
             QWidget other;
             other.show();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"the window is hidden", [](TitledFrame& f) { f.hide(); }},
    };
    // Shape4's cell, in the frame's window, and the free cell below it.
    const QPoint from = QPoint(0, TitleBar::Height) + BoardArea.topLeft() +
                       QPoint(tavrolin::columnLeft(2) + 40, tavrolin::rowTop(0) + 40);
    const QPoint to = from + QPoint(0, 172);
    for (const Loss& loss : losses) {
        form.NOM_UIEditDblClick();
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame)) << loss.what;
        QTest::mousePress(frame.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(frame.windowHandle(), to);
        ASSERT_TRUE(form.drag().Dragging()) << loss.what;
        loss.take(frame);
        EXPECT_FALSE(form.drag().Dragging()) << loss.what;
        EXPECT_EQ(tavrolin::testing::pictureOf(form.board()), tavrolin::testing::Shape4Down)
            << loss.what;
        QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, {}, to);
    }
}

}  // namespace
