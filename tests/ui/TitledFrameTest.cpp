// The frame with the game's own title bar, as on Wayland, here on Qt's
// offscreen platform: what it offers, and the sizes it takes.
#include "BoardPicture.h"
#include "TitleBar.h"
#include "TitledFrame.h"
#include "Tavrolin_frm.h"
#include "QtDifferences.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

const QSize Normal(440, 498 + TitleBar::Height);

// One of the test's screens: "Wide", wider than the window, or "Small".
QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

class TitledFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screenNamed("Wide"), nullptr);
        frame.setScreen(screenNamed("Wide"));
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        bar = frame.findChild<TitleBar*>();
        ASSERT_NE(bar, nullptr);
    }

    // As the window's state is asked for; the platform's own report of the
    // state follows, and is waited for here.
    void setState(Qt::WindowStates states) {
        frame.setWindowState(states);
        QCoreApplication::processEvents();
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
    const QSize screen = frame.screen()->availableGeometry().size();
    ASSERT_GT(screen.width(), Normal.width());
    struct Case {
        Qt::WindowState state;
        const char* name;
    };
    for (const Case& c : {Case{Qt::WindowMaximized, "maximized"},
                          Case{Qt::WindowFullScreen, "fullscreen"}}) {
        setState(c.state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() != Normal; })) << c.name;
        EXPECT_EQ(frame.size().width(), screen.width()) << c.name;
        EXPECT_EQ(form.geometry(), QRect(0, TitleBar::Height, 440, 498)) << c.name;
        EXPECT_EQ(bar->width(), frame.width()) << c.name;

        setState(Qt::WindowNoState);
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

// On a screen wider than the window and on one smaller than it, as a small
// output or a large scale makes it: the window takes the size of each state
// exactly, within the limits it states, with the form at its place and
// clipped by the frame; out of the states it is its own size again.
TEST_F(TitledFrameTest, TakesEveryStatesSizeOnEveryScreenAndItsOwnOnceOutOfThem) {
    struct Case {
        const char* screen;
        Qt::WindowStates states;
    };
    const Qt::WindowStates both = Qt::WindowMaximized | Qt::WindowFullScreen;
    for (const Case& c : {Case{"Wide", Qt::WindowMaximized}, Case{"Wide", Qt::WindowFullScreen},
                          Case{"Small", Qt::WindowMaximized}, Case{"Small", Qt::WindowFullScreen},
                          Case{"Small", both}}) {
        const std::string name = std::string(c.screen) + ", states " + std::to_string(int(c.states));
        QScreen* screen = screenNamed(c.screen);
        ASSERT_NE(screen, nullptr) << name;
        QWindow* window = frame.windowHandle();
        window->setScreen(screen);
        const QSize configured = (c.states & Qt::WindowFullScreen) ? screen->geometry().size()
                                                                   : screen->availableGeometry().size();
        // Where Qt's Wayland platform bounds the compositor's size by these
        // limits, a size outside them ends the connection.
        if (qtdifferences::SizeLimitsBoundConfiguredSize) {
            EXPECT_EQ(configured.expandedTo(window->minimumSize()).boundedTo(window->maximumSize()),
                      configured)
                << name;
        }

        setState(c.states);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == configured; })) << name;
        EXPECT_EQ(frame.size(), configured) << name;
        EXPECT_EQ(form.geometry(), QRect(0, TitleBar::Height, 440, 498)) << name;
        EXPECT_EQ(bar->width(), configured.width()) << name;

        setState(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; })) << name;
        EXPECT_EQ(frame.size(), Normal) << name;
    }
}

// Dropping maximized while fullscreen holds can leave the window no size it
// may draw at: it draws nothing and asks to leave fullscreen, and once out of
// it is its own size and draws again. A drag in progress ends by the drop
// rule at each change of state on the way.
TEST_F(TitledFrameTest, MaximizedDroppedWhileFullscreenHoldsEndsOutOfFullscreenAtItsOwnSize) {
    const Qt::WindowStates both = Qt::WindowMaximized | Qt::WindowFullScreen;
    struct Step {
        Qt::WindowStates states;
        const char* name;
    };
    for (const Step& step : {Step{Qt::WindowMaximized, "maximized"}, Step{both, "and fullscreen"},
                             Step{Qt::WindowFullScreen, "maximized dropped"}}) {
        QWindow* window = frame.windowHandle();
        const QPoint block = form.mapTo(&frame, QPoint(40 + 8 + 40, 16 + 8 + 40));
        QTest::mousePress(window, Qt::LeftButton, {}, block);
        QTest::mouseMove(window, block + QPoint(20, 10));
        ASSERT_TRUE(form.drag().Dragging()) << step.name;
        setState(step.states);
        EXPECT_FALSE(form.drag().Dragging()) << step.name;
        QTest::mouseRelease(window, Qt::LeftButton, {}, block + QPoint(20, 10));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(frame.windowState() & Qt::WindowFullScreen); }));
    EXPECT_EQ(frame.windowState(), Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; }));
    EXPECT_EQ(frame.size(), Normal);
    EXPECT_TRUE(frame.updatesEnabled());
}

}  // namespace
