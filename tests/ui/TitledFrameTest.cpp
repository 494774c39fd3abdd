// The frame with the game's own title bar, as on Wayland, here on Qt's
// offscreen platform: what it offers, how it looks, what a player's presses
// on it do, and the sizes it takes.
#include "BoardPicture.h"
#include "PointerLosses.h"
#include "Tavrolin_frm.h"
#include "TitleBar.h"
#include "TitleButton.h"
#include "TitledFrame.h"
#include "WindowEdge.h"
#include "WindowLayout.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavrolin {

namespace {

const QSize Normal(440, 498 + TitleBar::Height);
// On the caption, between the icon and the buttons.
const QPoint Caption(150, 15);

// Counts the events of one type an object receives.
class EventCount : public QObject {
public:
    EventCount(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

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
        frame.move(200, 150);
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

    QWindow* window() { return frame.windowHandle(); }
    // Pointer input through the window, as the windowing system gives it:
    // through Qt's pointer grab and its double-click detection. Points in
    // the frame's pixels where it stood at the press.
    void press(QPoint at) { QTest::mousePress(window(), Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(window(), Qt::LeftButton, {}, at); }
    void moveTo(QPoint at) { QTest::mouseMove(window(), at); }
    // A point on the screen, wherever the window is now.
    void moveToScreen(QPoint screen) { moveTo(window()->mapFromGlobal(screen)); }

    QPoint centreOf(QWidget* button) { return button->mapTo(&frame, button->rect().center()); }

    // Runs the action while the icon's menu is open: a press on the icon
    // opens it and returns once the menu is closed.
    void withIconMenu(const std::function<void(QMenu&)>& action) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            opened = menu != nullptr;
            if (menu != nullptr) {
                action(*menu);
                menu->close();
            }
        });
        press(bar->iconArea().center());
        EXPECT_TRUE(opened) << "the icon opened no menu";
        release(bar->iconArea().center());
    }

    TitledFrame frame{std::make_unique<TForm1>()};
    TForm1& form = frame.form();
    TitleBar* bar = nullptr;
};

TEST_F(TitledFrameTest, TheBarOffersMinimizeThenCloseTogetherAtItsRightEndAndNoMaximize) {
    EXPECT_EQ(frame.size(), Normal);
    EXPECT_EQ(frame.windowTitle(), "Slide the blocks :)");
    EXPECT_EQ(form.geometry(), QRect(0, TitleBar::Height, 440, 498));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 440, TitleBar::Height));

    // Every button in the window, left to right, as assistive technology
    // reads them: the two of the bar, as on the desktop's own bars.
    std::vector<std::string> buttons;
    QList<QAbstractButton*> found = frame.findChildren<QAbstractButton*>();
    std::sort(found.begin(), found.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : found) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(read->role(), QAccessible::Button);
        buttons.push_back(read->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Minimize", "Close"}));

    const QRect minimize = bar->minimizeButton()->geometry();
    const QRect close = bar->closeButton()->geometry();
    EXPECT_EQ(minimize.right() + 1, close.left()) << "a gap between the buttons";
    EXPECT_LE(bar->width() - 1 - close.right(), 4) << "the buttons stand off the right end";
    EXPECT_EQ(minimize.top(), close.top());
    EXPECT_LT(bar->iconArea().right(), Caption.x());
    EXPECT_LT(Caption.x(), minimize.left());
}

// A line around the window, darker than the window's colour and so seen over
// a light background; darker still while the window is active, as the bar's
// caption is.
TEST_F(TitledFrameTest, TheWindowHasAnEdgeAndReadsDifferentlyWhenInactive) {
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const auto edgeOf = [](const QImage& image) {
        std::vector<QPoint> points;
        for (int x = 0; x < image.width(); x += 7) {
            points.push_back({x, 0});
            points.push_back({x, image.height() - 1});
        }
        for (int y = 0; y < image.height(); y += 7) {
            points.push_back({0, y});
            points.push_back({image.width() - 1, y});
        }
        std::vector<QRgb> colours;
        for (QPoint p : points) colours.push_back(image.pixel(p) & 0xffffff);
        return colours;
    };
    const QImage active = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(active.size(), Normal);
    const QRgb face = active.pixel(2, 200) & 0xffffff;
    const std::vector<QRgb> edge = edgeOf(active);
    EXPECT_EQ(edge, std::vector<QRgb>(edge.size(), WindowEdge::colour(true).rgb() & 0xffffff));
    EXPECT_GE(qGray(face) - qGray(WindowEdge::colour(true).rgb()), 60)
        << "the edge does not stand out from the window's colour";

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(frame.isActiveWindow());
    const QImage inactive = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> faint = edgeOf(inactive);
    EXPECT_EQ(faint, std::vector<QRgb>(faint.size(), WindowEdge::colour(false).rgb() & 0xffffff));
    EXPECT_GT(qGray(face) - qGray(WindowEdge::colour(false).rgb()), 30);
    EXPECT_NE(active.copy(bar->geometry()), inactive.copy(bar->geometry()))
        << "the bar reads the same active and inactive";
    EXPECT_EQ(active.copy(form.geometry().adjusted(1, 0, -1, -1)),
              inactive.copy(form.geometry().adjusted(1, 0, -1, -1)))
        << "the form changed its look with the window's activation";
}

TEST_F(TitledFrameTest, ItsButtonsMinimizeAndCloseWhenPressedAndReleasedOnThem) {
    const QPoint minimize = centreOf(bar->minimizeButton());
    const QPoint close = centreOf(bar->closeButton());
    // A press on a button released off it, on the caption or the other
    // button, does nothing.
    for (QPoint pressed : {minimize, close}) {
        for (QPoint released : {Caption, pressed == minimize ? close : minimize}) {
            EventCount releases(bar->childAt(bar->mapFrom(&frame, pressed)),
                                QEvent::MouseButtonRelease);
            press(pressed);
            moveTo(released);
            release(released);
            EXPECT_EQ(releases.count, 1) << "the button never saw the release";
            EXPECT_TRUE(frame.isVisible());
            EXPECT_EQ(frame.windowState(), Qt::WindowNoState);
        }
    }

    press(minimize);
    release(minimize);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.windowState() & Qt::WindowMinimized; }));
    EXPECT_TRUE(frame.isVisible()) << "minimized is not closed";
    frame.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.windowState() == Qt::WindowNoState; }));

    EventCount closes(&frame, QEvent::Close);
    press(close);
    release(close);
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(TitledFrameTest, TheIconsMenuOffersMinimizeAndCloseAndEachWorks) {
    std::vector<std::string> offered;
    withIconMenu([&](QMenu& menu) {
        for (QAction* action : menu.actions()) offered.push_back(action->text().toStdString());
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"Minimize", "Close"}));
    EXPECT_EQ(frame.windowState(), Qt::WindowNoState);

    const auto choose = [&](const char* text) {
        withIconMenu([&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->text() == QLatin1String(text)) action->trigger();
            }
        });
    };
    choose("Minimize");
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.windowState() & Qt::WindowMinimized; }));
    frame.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.windowState() == Qt::WindowNoState; }));
    choose("Close");
    EXPECT_FALSE(frame.isVisible());
}

// Here the platform cannot move a window for the bar, so the bar moves it.
TEST_F(TitledFrameTest, APressAndDragOnTheCaptionMovesTheWindowByTheDrag) {
    const QPoint start = frame.pos();
    const QPoint pressed = frame.mapToGlobal(Caption);
    press(Caption);
    for (int step = 1; step <= 3; ++step) moveToScreen(pressed + QPoint(20, 12) * step);
    release(window()->mapFromGlobal(pressed + QPoint(60, 36)));
    EXPECT_EQ(frame.pos(), start + QPoint(60, 36));
    EXPECT_EQ(frame.size(), Normal);
    // The pointer no longer moves it once let go.
    moveToScreen(pressed + QPoint(100, 100));
    EXPECT_EQ(frame.pos(), start + QPoint(60, 36));
}

// A double-click on a bar maximizes or shades the window on many desktops;
// on this one, whose size is fixed, it changes nothing, wherever on the bar
// it lands away from the buttons.
TEST_F(TitledFrameTest, ADoubleClickOnTheBarChangesNeitherSizeNorState) {
    for (QPoint at : {Caption, QPoint(bar->minimizeButton()->x() - 3, 15), QPoint(30, 3)}) {
        EventCount doubleClicks(bar, QEvent::MouseButtonDblClick);
        const QPoint place = frame.pos();
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
        EXPECT_EQ(doubleClicks.count, 1) << "no double-click reached the bar at " << at.x();
        EXPECT_EQ(frame.windowState(), Qt::WindowNoState) << at.x();
        EXPECT_EQ(frame.size(), Normal) << at.x();
        EXPECT_EQ(frame.pos(), place) << at.x();
        EXPECT_TRUE(frame.isVisible()) << at.x();
    }
}

// A maximized or fullscreen window takes the size it is given, with the form
// where it was, below the bar, or at the top while fullscreen, where the bar
// and the edge are hidden; any other size is turned back.
TEST_F(TitledFrameTest, TakesTheMaximizedAndFullscreenSizesAndOnlyThose) {
    const QSize screen = frame.screen()->availableGeometry().size();
    ASSERT_GT(screen.width(), Normal.width());
    auto* edge = frame.findChild<WindowEdge*>();
    ASSERT_NE(edge, nullptr);
    struct Case {
        Qt::WindowState state;
        const char* name;
        bool barShown;
    };
    for (const Case& c : {Case{Qt::WindowMaximized, "maximized", true},
                          Case{Qt::WindowFullScreen, "fullscreen", false}}) {
        setState(c.state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() != Normal; })) << c.name;
        EXPECT_EQ(frame.size().width(), screen.width()) << c.name;
        EXPECT_EQ(form.geometry(), QRect(0, c.barShown ? TitleBar::Height : 0, 440, 498)) << c.name;
        EXPECT_EQ(bar->isVisible(), c.barShown) << c.name;
        EXPECT_EQ(edge->isVisible(), c.barShown) << c.name;
        if (c.barShown) {
            EXPECT_EQ(bar->width(), frame.width()) << c.name;
            EXPECT_EQ(edge->geometry(), frame.rect()) << c.name;
        }

        setState(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; })) << c.name;
        EXPECT_EQ(frame.size(), Normal) << c.name;
        EXPECT_EQ(form.geometry(), QRect(0, TitleBar::Height, 440, 498)) << c.name;
        EXPECT_TRUE(bar->isVisible()) << c.name;
        EXPECT_TRUE(edge->isVisible()) << c.name;
    }
    // As a compositor's resize or tiled layout asks: once the window has
    // been told of the new size, it is its own size again.
    EventCount resizes(&frame, QEvent::Resize);
    frame.windowHandle()->resize(600, 700);
    EXPECT_TRUE(QTest::qWaitFor([&] { return resizes.count >= 1; })) << "the resize never came";
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; }));
    EXPECT_EQ(frame.size(), Normal);
}

// The form watches whichever window it is in: in the frame too, a drag whose
// pointer is taken ends where the last move left the block, by the drop rule.
TEST_F(TitledFrameTest, ADragWhosePointerIsTakenEndsThroughTheDropRule) {
    const PointerLoss losses[] = {
        {"the compositor maximizes the window",
         [](QWidget& window) {
             window.setWindowState(Qt::WindowMaximized);
             QApplication::processEvents();
             window.setWindowState(Qt::WindowNoState);
         }},
        ModalWindowOpens,
        AnotherWindowTakesTheFocus,
        WindowIsHidden,
    };
    // Shape4's cell, in the frame's window, and the free cell below it.
    const QPoint from = QPoint(0, TitleBar::Height) + BoardArea.topLeft() +
                        QPoint(columnLeft(2) + 40, rowTop(0) + 40);
    const QPoint to = from + QPoint(0, 172);
    for (const PointerLoss& loss : losses) {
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
        const std::string name =
            std::string(c.screen) + ", states " + std::to_string(int(c.states));
        QScreen* screen = screenNamed(c.screen);
        ASSERT_NE(screen, nullptr) << name;
        QWindow* window = frame.windowHandle();
        window->setScreen(screen);
        const QSize configured = (c.states & Qt::WindowFullScreen)
                                     ? screen->geometry().size()
                                     : screen->availableGeometry().size();
        // Qt's Wayland platform up to 6.7 bounds the compositor's size by
        // the window's limits, and a size outside them ends the connection.
        EXPECT_EQ(configured.expandedTo(window->minimumSize()).boundedTo(window->maximumSize()),
                  configured)
            << name;

        setState(c.states);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == configured; })) << name;
        EXPECT_EQ(frame.size(), configured) << name;
        // Fullscreen, the bar is hidden and the form stands at the top.
        const bool barShown = !(c.states & Qt::WindowFullScreen);
        EXPECT_EQ(form.geometry(), QRect(0, barShown ? TitleBar::Height : 0, 440, 498)) << name;
        EXPECT_EQ(bar->isVisible(), barShown) << name;
        if (barShown) {
            EXPECT_EQ(bar->width(), configured.width()) << name;
        }

        setState(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; })) << name;
        EXPECT_EQ(frame.size(), Normal) << name;
    }
}

// Dropping maximized while fullscreen holds can leave the window no size it
// may draw at (weston 10 sends an empty one): it draws nothing, leaves
// fullscreen and asks for it again. Here, as under a compositor that keeps
// the fullscreen size, it ends fullscreen at the screen's size, drawing, as a
// plain window does. A drag in progress ends by the drop rule at each change
// of state on the way.
TEST_F(TitledFrameTest, MaximizedDroppedWhileFullscreenHoldsEndsFullscreenAndDrawing) {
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.windowState() == Qt::WindowFullScreen; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == frame.screen()->geometry().size(); }));
    EXPECT_TRUE(frame.updatesEnabled());
    setState(Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() == Normal; }));
    EXPECT_TRUE(frame.updatesEnabled());
}

}  // namespace

}  // namespace tavrolin
