// The real program among real compositors and window managers: weston's X11
// back end in the test's X server, driven with xdotool's pointer and weston's
// own key bindings, and openbox on X11.
#include "BoardPicture.h"
#include "Patience.h"
#include "RunningGame.h"
#include "ScreenReading.h"
#include "TextInk.h"
#include "WestonSession.h"
#include "X11Atom.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

namespace {

using tavrolin::testing::Shape4Down;
using tavrolin::testing::StartPicture;

const QSize ClientArea(440, 498);
// weston's output in the test's X server, from its top-left corner.
const QSize Output(1024, 768);
// The game's own title bar above the form, and where on it, from the frame's
// top-left corner, a player finds the caption and the two buttons.
constexpr int BarHeight = 30;
const QPoint OnCaption(150, 15);
const QPoint OnMinimize(440 - 3 - 24 - 12, 15);
const QPoint OnClose(440 - 3 - 12, 15);

void run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    ASSERT_TRUE(tool.waitForFinished(PatienceMs)) << program.toStdString();
}

void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

// The counter's text: its dark pixels inside the field's frame, which may
// change its colours with the window's activation.
std::vector<QPoint> counterInk(const QImage& image, QPoint form) {
    return inkPoints(image, CounterArea.adjusted(3, 3, -3, -3).translated(form), form);
}

// The window's extent on the screen: from the form's corner, the frame's
// button-face colour rightwards along the form's first row and downwards
// along its first column, and the line of the window's edge where there is
// one, darker than the face.
QSize frameSize(const QImage& image, QPoint form) {
    const QRgb face = image.pixel(form + QPoint(1, 1));
    const auto edge = [&](int x, int y) {
        return QRect(QPoint(), Output).contains(x, y) &&
               qGray(image.pixel(x, y)) < qGray(face) - 40;
    };
    int right = form.x() + 1;
    while (right + 1 < image.width() && image.pixel(right + 1, form.y() + 1) == face) ++right;
    if (edge(right + 1, form.y() + 1)) ++right;
    int bottom = form.y() + 1;
    while (bottom + 1 < image.height() && image.pixel(form.x() + 1, bottom + 1) == face) ++bottom;
    if (edge(form.x() + 1, bottom + 1)) ++bottom;
    return QSize(right - form.x() + 1, bottom - (form.y() - BarHeight) + 1);
}

// The game on Wayland, under weston's X11 back end in the test's X server.
class UnderWeston : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(weston_.start(Output));
        // What the game asks of weston and hears from it, read from its
        // Wayland messages.
        QStringList environment = weston_.clientEnvironment();
        // Where the game is built with the sanitizers: Qt's Wayland plugin
        // leaves a few allocations of libwayland-client and of the modules it
        // unloads at exit, which the leak checker would turn into the exit
        // status of an orderly close. Every other check stays on.
        environment << "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0";
        game_.setEnvironment(environment);
        // Into a file, which the game never waits on as it would on a full pipe.
        game_.setStandardOutputFile(weston_.file("game.log"));
        game_.setProcessChannelMode(QProcess::MergedChannels);
        startGame();
    }

    void startGame() {
        // Once a window of an earlier run has gone from the screen.
        waitFor([](const QImage& image) { return !formOrigin(image); });
        QFile::remove(weston_.file("game.log"));
        game_.start(QStringLiteral(TAVROLIN_PROGRAM), {});
        ASSERT_TRUE(game_.waitForStarted(PatienceMs));
        const QImage shown =
            waitFor([](const QImage& image) { return formOrigin(image).has_value(); });
        const std::optional<QPoint> shownAt = formOrigin(shown);
        ASSERT_TRUE(shownAt) << "the game's window did not appear";
        form_ = *shownAt;
        // weston follows the pointer's relative motion: from the corner where
        // both agree, the pointer goes where xdotool puts it.
        xdotool({"mousemove", "--sync", "0", "0"});
        xdotool({"mousemove", "--sync", "1", "1"});
    }

    // The game's output so far, its Wayland messages among it.
    QString gameLog() {
        QFile log(weston_.file("game.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }
    // How many of the game's Wayland messages so far match the pattern, such
    // as a request it made or an event it received.
    int messages(const QString& pattern) {
        return static_cast<int>(gameLog().count(QRegularExpression(pattern)));
    }
    // Waits until more such messages have come than before; whether they did.
    bool waitForMessage(const QString& pattern, int before, int timeoutMs = PatienceMs) {
        QDeadlineTimer deadline(timeoutMs);
        while (messages(pattern) <= before && !deadline.hasExpired()) QThread::msleep(50);
        return messages(pattern) > before;
    }

    void TearDown() override {
        game_.kill();
        game_.waitForFinished(5000);
    }

    QImage waitFor(const std::function<bool(const QImage&)>& test,
                   int timeoutMs = PatienceMs) const {
        return waitForShot(screenShot, test, timeoutMs, 50);
    }

    // The form's corner once the window has settled somewhere new.
    // Where the form comes to stand where the test holds; nothing if it does
    // not.
    std::optional<QPoint> waitForFormAt(const std::function<bool(QPoint)>& where) {
        const auto holds = [&](const QImage& shot) {
            const std::optional<QPoint> at = formOrigin(shot);
            return at && where(*at);
        };
        const QImage image = waitFor(holds);
        return holds(image) ? formOrigin(image) : std::nullopt;
    }

    void pointerTo(QPoint screen) {
        xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    }

    void drag(QPoint from, QPoint to) {
        pointerTo(from);
        xdotool({"mousedown", "1"});
        pointerTo(from + (to - from) / 3);
        pointerTo(from + (to - from) * 2 / 3);
        pointerTo(to);
        xdotool({"mouseup", "1"});
        // Out of the way of the cells the test reads: weston draws the pointer.
        pointerTo(form_ + QPoint(430, 250));
    }

    // weston's desktop shell binds Super+Shift+M to maximize and
    // Super+Shift+F to fullscreen, for the window with the keyboard focus.
    void westonKey(const char* keys) { xdotool({"key", keys}); }

    void expectAliveAndWhole(const std::string& cells, const char* why) {
        EXPECT_EQ(game_.state(), QProcess::Running) << why;
        const QImage image = screenShot();
        EXPECT_EQ(coveredCells(image, form_), cells) << why;
        EXPECT_EQ(markerColours(image, form_), "LYYY") << why;
        EXPECT_FALSE(gameLog().contains("Protocol error")) << why;
        EXPECT_EQ(messages(QStringLiteral(R"(wl_display[@#]\d+\.error\()")), 0) << why;
    }

    WestonSession weston_;
    QProcess game_;
    QPoint form_;
};

// The game's own title bar as a player uses it. First the presses that must
// change nothing: a double-click on the caption, a click all along the bar
// away from its buttons, a press on each button let go off it. Then a move
// by the caption, which weston makes only once the game has asked for it on
// the press, and so after the game has handled every press before it:
// nothing else has changed. Then the close button ends the game, and in a
// second run the minimize button minimizes it.
TEST_F(UnderWeston, TheTitleBarMovesMinimizesAndClosesTheWindowAndDoesNothingElse) {
    const QString pressed = QStringLiteral(R"(wl_pointer[@#]\d+\.button\(\d+, \d+, 272, 1\))");
    const QString moveAsked = QStringLiteral(R"(xdg_toplevel[@#]\d+\.move\()");
    const QString stateAsked =
        QStringLiteral(R"(xdg_toplevel[@#]\d+\.(set_maximized|set_fullscreen|set_minimized)\()");
    QPoint frame = form_ - QPoint(0, BarHeight);
    const QImage start = screenShot();
    ASSERT_EQ(frameSize(start, form_), ClientArea + QSize(0, BarHeight));
    // The line around the window, darker than the window's colour on each side.
    const int face = qGray(start.pixel(form_ + QPoint(2, 200)));
    for (QPoint side : {QPoint(0, 200), QPoint(ClientArea.width() - 1, 200), QPoint(200, 0),
                        QPoint(200, BarHeight + ClientArea.height() - 1)}) {
        EXPECT_LT(qGray(start.pixel(frame + side)), face - 40)
            << "no edge at " << side.x() << ", " << side.y();
    }
    const int pressesBefore = messages(pressed);

    pointerTo(frame + OnCaption);
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    int presses = 2;
    for (int x = 40; x < OnMinimize.x() - 16; x += 45) {
        pointerTo(frame + QPoint(x, 8 + x % 15));
        xdotool({"click", "1"});
        ++presses;
    }
    for (QPoint button : {OnClose, OnMinimize}) {
        pointerTo(frame + button);
        xdotool({"mousedown", "1"});
        pointerTo(frame + OnCaption);
        xdotool({"mouseup", "1"});
        presses += 1;
    }
    ASSERT_TRUE(waitForMessage(pressed, pressesBefore + presses - 1))
        << "the game saw " << messages(pressed) - pressesBefore << " of " << presses << " presses";

    const int movesBefore = messages(moveAsked);
    pointerTo(frame + OnCaption);
    xdotool({"mousedown", "1"});
    EXPECT_TRUE(waitForMessage(moveAsked, movesBefore)) << "a press on the caption asked no move";
    for (int step = 1; step <= 3; ++step) pointerTo(frame + OnCaption + QPoint(20, 13) * step);
    xdotool({"mouseup", "1"});
    const std::optional<QPoint> moved =
        waitForFormAt([&](QPoint at) { return at == form_ + QPoint(60, 39); });
    ASSERT_TRUE(moved) << "the window did not move by the drag";
    form_ = *moved;
    frame = form_ - QPoint(0, BarHeight);
    // Out of the way of the frame's first row, where weston draws the pointer.
    pointerTo(form_ + QPoint(430, 250));
    const QImage after = waitFor([&](const QImage& shot) {
        return frameSize(shot, form_) == ClientArea + QSize(0, BarHeight);
    });
    EXPECT_EQ(frameSize(after, form_), ClientArea + QSize(0, BarHeight));
    EXPECT_EQ(messages(stateAsked), 0) << "the bar asked for another state";
    expectAliveAndWhole(coveredCells(StartPicture), "after the presses on the bar");

    // The game plays on where it was moved to.
    drag(form_ + RunningGame::cellCentre(2, 0),
         form_ + RunningGame::cellCentre(2, 0) + QPoint(0, 172));
    const QImage played = waitFor([&](const QImage& image) {
        return coveredCells(image, form_) == coveredCells(Shape4Down);
    });
    EXPECT_EQ(coveredCells(played, form_), coveredCells(Shape4Down));

    pointerTo(frame + OnClose);
    xdotool({"click", "1"});
    ASSERT_TRUE(game_.waitForFinished(PatienceMs)) << "the close button did not end the game";
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game_.exitCode(), 0) << gameLog().right(3000).toStdString();

    startGame();
    frame = form_ - QPoint(0, BarHeight);
    const int minimizedBefore = messages(stateAsked);
    pointerTo(frame + OnMinimize);
    xdotool({"click", "1"});
    EXPECT_TRUE(waitForMessage(QStringLiteral(R"(xdg_toplevel[@#]\d+\.set_minimized\()"), 0));
    EXPECT_EQ(messages(stateAsked), minimizedBefore + 1);
    const QImage gone = waitFor([](const QImage& image) { return !formOrigin(image); });
    EXPECT_FALSE(formOrigin(gone)) << "the window still shows";
    EXPECT_EQ(game_.state(), QProcess::Running) << "minimized is not ended";
}

// The compositor maximizes the window and makes it fullscreen on its own: the
// window takes the size it is given, with the board where it was laid out and
// the rest in the window's colour, and is 440 x 498 again afterwards.
TEST_F(UnderWeston, AMaximizeOrFullscreenFromTheCompositorKeepsTheGameWhole) {
    drag(form_ + RunningGame::cellCentre(2, 0),
         form_ + RunningGame::cellCentre(2, 0) + QPoint(0, 172));
    waitFor([&](const QImage& image) {
        return coveredCells(image, form_) == coveredCells(Shape4Down);
    });
    const std::string cells = coveredCells(Shape4Down);
    ASSERT_EQ(coveredCells(screenShot(), form_), cells);
    const QPoint normal = form_;

    struct Case {
        const char* keys;
        const char* state;
        // Fullscreen: the whole output, without the title bar; maximized:
        // below weston's panel, with the bar.
        bool fillsTheOutput;
    };
    for (const Case& c :
         {Case{"super+shift+m", "maximized", false}, Case{"super+shift+f", "fullscreen", true}}) {
        pointerTo(form_ + QPoint(220, 250));
        westonKey(c.keys);
        const std::optional<QPoint> inState = waitForFormAt([](QPoint at) { return at.x() == 0; });
        ASSERT_TRUE(inState) << c.state << ": the window did not take the configured size";
        form_ = *inState;
        if (c.fillsTheOutput) {
            EXPECT_EQ(form_.y(), 0) << c.state;
        }
        const QImage image = waitFor(
            [&](const QImage& shot) { return frameSize(shot, form_).width() == Output.width(); });
        EXPECT_EQ(frameSize(image, form_).width(), Output.width()) << c.state;
        EXPECT_EQ(form_.y() - BarHeight + frameSize(image, form_).height(), Output.height())
            << c.state;
        expectAliveAndWhole(cells, c.state);

        westonKey(c.keys);
        const std::optional<QPoint> outOfState =
            waitForFormAt([](QPoint at) { return at.x() != 0; });
        ASSERT_TRUE(outOfState) << "after " << c.state << ": the window did not come back";
        form_ = *outOfState;
        const QImage back = waitFor([&](const QImage& shot) {
            return frameSize(shot, form_) == ClientArea + QSize(0, BarHeight);
        });
        EXPECT_EQ(frameSize(back, form_), ClientArea + QSize(0, BarHeight)) << "after " << c.state;
        EXPECT_EQ(form_, normal) << "after " << c.state;
        expectAliveAndWhole(cells, c.state);
    }
}

// weston resizes a window dragged with Super and the right button, within
// the size limits the window states. The window keeps its own size: once
// weston has asked it for another size, and it has drawn a frame since (the
// move of a block, made after the resize), it shows at its own.
TEST_F(UnderWeston, AResizeByTheCompositorLeavesTheWindowItsSize) {
    const QString sized = QStringLiteral(R"(xdg_toplevel[@#]\d+\.configure\([1-9]\d*, \d+)");
    const int before = messages(sized);
    const QPoint corner = form_ + QPoint(ClientArea.width() - 20, ClientArea.height() - 20);
    pointerTo(corner);
    xdotool({"keydown", "super"});
    xdotool({"mousedown", "3"});
    for (int step = 1; step <= 4; ++step) pointerTo(corner + QPoint(40, 30) * step);
    xdotool({"mouseup", "3"});
    xdotool({"keyup", "super"});
    ASSERT_TRUE(waitForMessage(sized, before)) << "weston asked for no other size";

    drag(form_ + RunningGame::cellCentre(2, 0),
         form_ + RunningGame::cellCentre(2, 0) + QPoint(0, 172));
    const QImage image = waitFor(
        [&](const QImage& shot) { return coveredCells(shot, form_) == coveredCells(Shape4Down); });
    EXPECT_EQ(coveredCells(image, form_), coveredCells(Shape4Down)) << "no frame drawn since";
    EXPECT_EQ(formOrigin(image), std::optional<QPoint>(form_));
    EXPECT_EQ(frameSize(image, form_), ClientArea + QSize(0, BarHeight));
    expectAliveAndWhole(coveredCells(Shape4Down), "after a resize");
}

TEST_F(UnderWeston, ADragInProgressEndsByTheDropRuleWhenTheCompositorMaximizes) {
    const QPoint from = form_ + RunningGame::cellCentre(0, 2);  // Shape2, held over Shape3
    pointerTo(from);
    xdotool({"mousedown", "1"});
    pointerTo(from + QPoint(26, 3));
    pointerTo(from + QPoint(52, 6));
    waitFor([&](const QImage& image) {
        return image.pixelColor(form_ + RunningGame::onBoard(30, 220)) != ShownOlive;
    });
    ASSERT_NE(screenShot().pixelColor(form_ + RunningGame::onBoard(30, 220)), ShownOlive)
        << "the block did not follow the pointer";

    westonKey("super+shift+m");
    const std::optional<QPoint> maximized = waitForFormAt([](QPoint at) { return at.x() == 0; });
    ASSERT_TRUE(maximized) << "the window did not take the maximized size";
    form_ = *maximized;
    // The drop rule sent the block back while the button is still held, and
    // moving the pointer now moves nothing.
    const QPoint leftPart = form_ + RunningGame::onBoard(30, 220);
    const QImage back =
        waitFor([&](const QImage& image) { return image.pixelColor(leftPart) == ShownOlive; });
    EXPECT_EQ(back.pixelColor(leftPart), ShownOlive) << "the block still follows the pointer";
    // Once the game has had the pointer's move.
    const QString moved = QStringLiteral(R"(wl_pointer[@#]\d+\.motion\()");
    const int before = messages(moved);
    pointerTo(form_ + RunningGame::cellCentre(0, 2) + QPoint(40, 10));
    ASSERT_TRUE(waitForMessage(moved, before)) << "the game had no pointer motion";
    EXPECT_EQ(screenShot().pixelColor(leftPart), ShownOlive)
        << "the block still follows the pointer";
    xdotool({"mouseup", "1"});
    pointerTo(form_ + QPoint(430, 250));
    const QImage after = waitFor([&](const QImage& image) {
        return coveredCells(image, form_) == coveredCells(StartPicture);
    });
    EXPECT_EQ(coveredCells(after, form_), coveredCells(StartPicture));
    expectAliveAndWhole(coveredCells(StartPicture), "after the drag ended");
}

// The game on X11 under openbox, which reads the window's size hints.
class UnderOpenbox : public ::testing::Test {
protected:
    QImage waitFor(const std::function<bool(const QImage&)>& test) const {
        return waitForShot(screenShot, test, PatienceMs, 50);
    }

    void SetUp() override {
        connection_ = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        openbox_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openbox_.start(QStringLiteral("openbox"), {"--sm-disable"});
        ASSERT_TRUE(openbox_.waitForStarted(PatienceMs));
        // Running once it names itself on the root window.
        const xcb_atom_t check = atomNamed(connection_, "_NET_SUPPORTING_WM_CHECK");
        QDeadlineTimer deadline(PatienceMs);
        while (!hasProperty(root_, check) && !deadline.hasExpired()) QThread::msleep(50);
        ASSERT_TRUE(hasProperty(root_, check)) << "openbox did not start";
        game_ = std::make_unique<RunningGame>();
        ASSERT_TRUE(game_->started()) << "the game's window did not appear";
    }

    void TearDown() override {
        game_.reset();
        openbox_.terminate();
        if (!openbox_.waitForFinished(5000)) openbox_.kill();
        xcb_disconnect(connection_);
    }

    bool hasProperty(xcb_window_t window, xcb_atom_t property) {
        return !atomsOf(window, property).empty();
    }

    std::vector<xcb_atom_t> atomsOf(xcb_window_t window, xcb_atom_t property) {
        const auto cookie =
            xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 1024);
        std::vector<xcb_atom_t> atoms;
        if (xcb_get_property_reply_t* reply =
                xcb_get_property_reply(connection_, cookie, nullptr)) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            if (reply->format == 32) {
                atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
            }
            free(reply);
        }
        return atoms;
    }

    // _NET_WM_STATE, as a pager or a shortcut asks the window manager.
    // Returns once openbox has acted on it, granted or not: it handles its
    // requests in order, and the harmless "above" state it toggles on the
    // request sent next has then flipped.
    void askState(bool add, const char* first, const char* second = nullptr) {
        sendState(add ? 1 : 0, atomNamed(connection_, first),
                  second != nullptr ? atomNamed(connection_, second) : 0);
        const auto window = static_cast<xcb_window_t>(game_->windowId());
        const xcb_atom_t state = atomNamed(connection_, "_NET_WM_STATE");
        const xcb_atom_t above = atomNamed(connection_, "_NET_WM_STATE_ABOVE");
        const auto isAbove = [&] {
            const std::vector<xcb_atom_t> states = atomsOf(window, state);
            return std::find(states.begin(), states.end(), above) != states.end();
        };
        const bool wasAbove = isAbove();
        sendState(2, above, 0);
        QDeadlineTimer deadline(PatienceMs);
        while (isAbove() == wasAbove && !deadline.hasExpired()) QThread::msleep(20);
        ASSERT_NE(isAbove(), wasAbove) << "openbox handled no request";
    }

    void sendState(std::uint32_t action, xcb_atom_t first, xcb_atom_t second) {
        askWindowState(connection_, root_, static_cast<xcb_window_t>(game_->windowId()), action,
                       first, second);
    }

    // The client area on the screen now, wherever the window manager put it.
    QRect clientArea() {
        return areaOnScreen(connection_, static_cast<xcb_window_t>(game_->windowId()), root_);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    QProcess openbox_;
    std::unique_ptr<RunningGame> game_;
};

TEST_F(UnderOpenbox, OffersNoMaximizeAndStateRequestsLeaveTheGameWhole) {
    // openbox states the actions it allows once it has framed the window,
    // which a loaded machine may take a while to do.
    const xcb_atom_t extents = atomNamed(connection_, "_NET_FRAME_EXTENTS");
    QDeadlineTimer framed(PatienceMs);
    while (!hasProperty(static_cast<xcb_window_t>(game_->windowId()), extents) &&
           !framed.hasExpired()) {
        QThread::msleep(50);
    }
    const std::vector<xcb_atom_t> allowed =
        atomsOf(static_cast<xcb_window_t>(game_->windowId()),
                atomNamed(connection_, "_NET_WM_ALLOWED_ACTIONS"));
    auto offers = [&](const char* action) {
        return std::find(allowed.begin(), allowed.end(), atomNamed(connection_, action)) !=
               allowed.end();
    };
    EXPECT_TRUE(offers("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_RESIZE"));

    // Drawn where openbox placed it.
    QPoint client;
    const QImage placed = waitFor([&](const QImage& image) {
        client = clientArea().topLeft();
        return image.pixelColor(client + QPoint(20, 20)) == ShownLime &&
               !counterInk(image, client).empty();
    });
    ASSERT_EQ(placed.pixelColor(client + QPoint(20, 20)), ShownLime) << "the window was not drawn";
    const std::vector<QPoint> counted = counterInk(placed, client);
    const QPoint from = client + RunningGame::cellCentre(2, 0);
    xdotool({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 3; ++step) {
        const QPoint at = from + QPoint(0, 172 * step / 3);
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }
    xdotool({"mouseup", "1"});
    const std::string cells = coveredCells(Shape4Down);
    // Both the board and the counter drawn after the move.
    waitFor([&](const QImage& image) {
        return coveredCells(image, client) == cells && counterInk(image, client) != counted;
    });
    const QImage moved = screenShot().copy(clientArea());
    ASSERT_EQ(coveredCells(moved, QPoint()), cells);
    const std::vector<QPoint> counter = counterInk(moved, QPoint());
    ASSERT_FALSE(counter.empty());

    struct Case {
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
                          Case{"_NET_WM_STATE_FULLSCREEN", nullptr}}) {
        askState(true, c.first, c.second);
        ASSERT_TRUE(game_->running()) << c.first;
        // Drawn whole at whatever size openbox gave it.
        const QRect asked = clientArea();
        const QImage during = waitFor([&](const QImage& image) {
                                  return coveredCells(image.copy(asked), QPoint()) == cells &&
                                         markerColours(image.copy(asked), QPoint()) == "LYYY";
                              }).copy(asked);
        EXPECT_EQ(coveredCells(during, QPoint()), cells) << c.first;
        EXPECT_EQ(markerColours(during, QPoint()), "LYYY") << c.first;

        askState(false, c.first, c.second);
        ASSERT_TRUE(game_->running()) << c.first;
        const QRect area = clientArea();
        EXPECT_EQ(area.size(), ClientArea) << c.first;
        const QImage after = waitFor([&](const QImage& image) {
                                 return coveredCells(image.copy(area), QPoint()) == cells &&
                                        counterInk(image.copy(area), QPoint()) == counter;
                             }).copy(area);
        EXPECT_EQ(coveredCells(after, QPoint()), cells) << c.first;
        EXPECT_EQ(markerColours(after, QPoint()), "LYYY") << c.first;
        EXPECT_EQ(counterInk(after, QPoint()), counter) << c.first;
    }
    EXPECT_EQ(game_->closeWindow(), 0);
}

}  // namespace

}  // namespace tavrolin
