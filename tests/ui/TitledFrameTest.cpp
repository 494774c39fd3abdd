// The frame with the game's own title bar, as on Wayland, here on Qt's
// offscreen platform: what it offers, and the sizes it takes.
#include "TitleBar.h"
#include "TitledFrame.h"
#include "Tavrolin_frm.h"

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

    TForm1 form;
    TitledFrame frame{form};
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

}  // namespace
