// The game's own title bar in its frame, on Qt's offscreen platform: where
// its buttons stand, which pointer buttons it answers, how its ink reads
// while the window is inactive, and the window's edge over it.
#include "Tavrolin_frm.h"
#include "TitleBar.h"
#include "TitleButton.h"
#include "TitledFrame.h"
#include "WindowEdge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tavrolin {

namespace {

// On the caption, between the icon and the buttons.
const QPoint Caption(150, 15);

// Of every press anywhere in the application: the widgets that received it,
// the first and those it was passed on to, and every menu shown, which is
// closed at once.
class PressesAndMenus : public QObject {
public:
    PressesAndMenus() { qApp->installEventFilter(this); }
    QList<QObject*> pressed;
    int menus = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            pressed.append(watched);
        }
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched) != nullptr) {
            ++menus;
            QTimer::singleShot(0, static_cast<QMenu*>(watched), &QMenu::close);
        }
        return false;
    }
};

// How far the darkest ink in the area stands from the bar's background, in
// grey levels.
int inkContrast(const QImage& bar, const QRect& area) {
    const int background = qGray(bar.pixel(area.left(), 1));
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            most = std::max(most, std::abs(qGray(bar.pixel(x, y)) - background));
        }
    }
    return most;
}

class TitleBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == QLatin1String("Wide")) frame.setScreen(screen);
        }
        frame.move(200, 150);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        bar = frame.findChild<TitleBar*>();
        ASSERT_NE(bar, nullptr);
    }

    QWindow* window() { return frame.windowHandle(); }

    TitledFrame frame{std::make_unique<TForm1>()};
    TitleBar* bar = nullptr;
};

// Minimize and close side by side, close standing off the bar's right end as
// far as off its top: three pixels, not flush.
TEST_F(TitleBarTest, TheButtonsStandOffTheRightEndAsFarAsOffTheTop) {
    const QRect minimize = bar->minimizeButton()->geometry();
    const QRect close = bar->closeButton()->geometry();
    EXPECT_EQ(close.size(), QSize(24, 24));
    EXPECT_EQ(bar->width() - 1 - close.right(), 3);
    EXPECT_EQ(close.top(), 3);
    EXPECT_EQ(minimize.translated(24, 0), close);
}

// Only the left button opens the icon's menu, moves the window or presses
// a button; a right, middle, back or forward press on the icon, the caption
// or a button, dragged and released, does none of it.
TEST_F(TitleBarTest, OnlyTheLeftButtonOpensTheMenuMovesTheWindowOrPressesAButton) {
    const QPoint start = frame.pos();
    const QPoint minimize = bar->minimizeButton()->geometry().center();
    const QPoint close = bar->closeButton()->geometry().center();
    for (Qt::MouseButton button :
         {Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        for (QPoint at : {bar->iconArea().center(), Caption, minimize, close}) {
            PressesAndMenus seen;
            QTest::mousePress(window(), button, {}, at);
            ASSERT_TRUE(seen.pressed.contains(bar->childAt(at) ? bar->childAt(at) : bar))
                << "the press of " << button << " at " << at.x() << " went elsewhere";
            for (int step = 1; step <= 3; ++step) {
                QTest::mouseMove(window(), at + QPoint(20, 12) * step);
            }
            QTest::mouseRelease(window(), button, {}, at + QPoint(60, 36));
            QTest::mousePress(window(), button, {}, at);
            QTest::mouseRelease(window(), button, {}, at);
            EXPECT_EQ(seen.menus, 0) << "button " << button << " at " << at.x();
            EXPECT_EQ(frame.pos(), start) << "button " << button << " at " << at.x();
            EXPECT_EQ(frame.windowState(), Qt::WindowNoState) << button << " at " << at.x();
            EXPECT_TRUE(frame.isVisible()) << "button " << button << " at " << at.x();
        }
    }
    // The left button opens it.
    PressesAndMenus seen;
    QTest::mousePress(window(), Qt::LeftButton, {}, bar->iconArea().center());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, bar->iconArea().center());
    EXPECT_EQ(seen.menus, 1);
}

// While the window is inactive the caption's letters and the buttons' glyphs
// are drawn fainter against the bar, not only the bar lighter.
TEST_F(TitleBarTest, AnInactiveWindowsCaptionAndGlyphsAreDrawnFainter) {
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const QImage active = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(frame.isActiveWindow());
    const QImage inactive = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const struct {
        const char* name;
        QRect area;
    } inks[] = {{"caption", titleCaption(bar->width())},
                {"minimize", bar->minimizeButton()->geometry()},
                {"close", bar->closeButton()->geometry()}};
    for (const auto& ink : inks) {
        const int bold = inkContrast(active, ink.area);
        const int faint = inkContrast(inactive, ink.area);
        EXPECT_GE(bold, 150) << ink.name << " hardly stands out while active";
        EXPECT_GE(faint, 60) << ink.name << " is gone while inactive";
        EXPECT_LE(faint * 4, bold * 3) << ink.name << ": " << faint << " inactive against " << bold;
    }
}

// The window's edge is drawn over the bar and the form, and the pointer goes
// through it to them.
TEST_F(TitleBarTest, PressesOnTheWindowsEdgeGoToWhatLiesBelow) {
    auto* edge = frame.findChild<WindowEdge*>();
    ASSERT_NE(edge, nullptr);
    ASSERT_TRUE(edge->isVisible());
    for (QPoint at : {QPoint(Caption.x(), 0), QPoint(0, 200), QPoint(frame.width() - 1, 300)}) {
        PressesAndMenus seen;
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
        ASSERT_FALSE(seen.pressed.isEmpty()) << at.x() << "," << at.y();
        EXPECT_NE(seen.pressed.first(), edge) << at.x() << "," << at.y();
        EXPECT_EQ(at.y() == 0, seen.pressed.first() == bar) << at.x() << "," << at.y();
    }
}

}  // namespace

}  // namespace tavrolin
