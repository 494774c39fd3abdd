/*
 * Tests what a player meets when an event handler throws: how the message is worded, and that the
 * drag ends, a box appears and play carries on. The second part runs on the real window and
 * application. An event filter throws on a mouse move, the application reports the failure through
 * its signal, and a timer reads and dismisses the modal box while the test waits.
 */
#include "FormFixture.h"

#include "GameWindow.h"
#include "TavrolinApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <stdexcept>
#include <string>

namespace tavrolin {

namespace {

using tavrolin::testing::StartPicture;

// The last character is compared by its code: 'r' and '5' come after '.' and gain a full stop,
// while '!' and ')' come before it and gain none. An empty message stays empty.
TEST(FailureText, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Pointer lost", "Pointer lost."},
        {"Pointer lost.", "Pointer lost."},
        {"Out of memory!", "Out of memory!"},  // '!' sorts before '.'
        {"Code 5", "Code 5."},
        {"(see above)", "(see above)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TavrolinApplication::failureText(c.message), c.shown) << c.message;
    }
}

// Throws from inside the board's event handling once armed.
class FailingFilter : public QObject {
public:
    bool armed = false;

protected:
    // Installed on the panel, the filter sees an event before the panel does, so a throw here
    // keeps the move from reaching the drag. Returning false passes the event on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (armed && event->type() == QEvent::MouseMove) throw std::runtime_error("Pointer lost");
        return false;
    }
};

struct SeenBox {
    bool shown = false;
    QString title, text;
    // The defaults differ from the expected icon and buttons, so a box that was never read cannot
    // pass.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool dragEndedBefore = false;
};

// The game's window as the program builds it, shown; pointer input in the
// form's pixels through the window, as in the window's own tests.
class StartedGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The window must be shown before any pointer input, since windowHandle() is null until
        // the native window exists.
        game.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&game.window()));
    }

    QPoint inWindow(QPoint at) const { return form.mapTo(&game.window(), at); }
    QWindow* window() { return game.window().windowHandle(); }
    void press(QPoint at) { QTest::mousePress(window(), Qt::LeftButton, {}, inWindow(at)); }
    void moveTo(QPoint at) { QTest::mouseMove(window(), inWindow(at)); }
    void release(QPoint at) { QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow(at)); }
    void drag(QPoint from, QPoint to) {
        press(from);
        moveTo(from + (to - from) / 2);
        moveTo(to);
        release(to);
    }
    std::string picture() const { return tavrolin::testing::pictureOf(form.board()); }
    Point placeOf(BlockId id) const {
        const Block& block = form.board().block(id);
        return {block.left, block.top};
    }
    static QPoint cell(int column, int row) { return FormFixture::cell(column, row); }

    // The cast holds because the test main builds a TavrolinApplication. The game stands before
    // form, which is taken from it.
    GameWindow game{*static_cast<TavrolinApplication*>(QCoreApplication::instance())};
    TForm1& form = game.form();
};

// The window connects the application's failure to the form's drag itself:
// the drag has ended when the failure is told, before the box takes the
// pointer from the form.
TEST_F(StartedGame, AFailingHandlerEndsTheDragAndShowsABoxAfterwards) {
    int failures = 0;
    bool endedAtFailure = false;
    QObject::connect(static_cast<TavrolinApplication*>(QCoreApplication::instance()),
                     &TavrolinApplication::handlerFailed, &form, [&] {
                         ++failures;
                         endedAtFailure = !form.drag().Dragging();
                     });
    FailingFilter failing;
    form.Panel1->installEventFilter(&failing);
    SeenBox seen;
    QTimer watcher;
    // Finds nothing until the box is up. The values are copied before the click, which closes the
    // box.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = {true,        box->windowTitle(),     box->text(),
                box->icon(), box->standardButtons(), !form.drag().Dragging()};
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start(10);

    const QPoint from = cell(2, 0);  // Shape4
    press(from);
    moveTo(from + QPoint(0, 172));  // free top 180
    failing.armed = true;
    // Had this move arrived, the free top of 308 would snap to 272, onto Shape9, and the drop
    // would be refused. Resting at (184, 184) with one move counted shows that the 172-pixel move
    // decided the drop.
    moveTo(from + QPoint(0, 300));  // fails before the block moves
    failing.armed = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.shown; }, 5000)) << "no box appeared";

    EXPECT_EQ(seen.title, "Tavrolin");
    EXPECT_EQ(seen.text, "Pointer lost.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(endedAtFailure);
    EXPECT_TRUE(seen.dragEndedBefore);
    EXPECT_EQ(form.NOM_UIEdit->text(), "1");
    EXPECT_EQ(placeOf(BlockId::Shape4), (Point{184, 184}));
    // The drag is already over, so this release must not count; the total of 2 below depends on
    // it.
    release(from + QPoint(0, 300));

    // The game goes on.
    drag(cell(2, 2), cell(2, 0));
    EXPECT_EQ(picture(), StartPicture);
    EXPECT_EQ(form.NOM_UIEdit->text(), "2");
}

}  // namespace

}  // namespace tavrolin
