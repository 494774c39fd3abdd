// The real program among real compositors and window managers: weston's X11
// back end in the test's X server, driven with xdotool's pointer and weston's
// own key bindings, and openbox on X11.
#include "BoardPicture.h"
#include "RunningGame.h"
#include "ScreenReading.h"
#include "X11Atom.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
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

namespace {

using tavrolin::testing::Shape4Down;
using tavrolin::testing::StartPicture;

const QSize ClientArea(440, 498);
// weston's output in the test's X server, from its top-left corner.
const QSize Output(1024, 768);
// Where the game's own title bar has its buttons, from the window's right
// edge, and where Qt's own title bar has maximize between them.
constexpr int BarHeight = 30;
const QRect MaximizeSlot(-8 - 18 - 23, 6, 18, 18);

QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

void run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    ASSERT_TRUE(tool.waitForFinished(10000)) << program.toStdString();
}

void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

// The form's top-left corner on the screen: the lime marker's centre lies
// at 20, 20 of it. Only the marker's wide rows count, not the icon's lime
// dot in the title bar. A null point when no lime marker shows.
QPoint formOrigin(const QImage& image) {
    QRect lime;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRect row;
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) == 0x00ff00) row |= QRect(x, y, 1, 1);
        }
        if (row.width() >= 19) lime |= row;
    }
    if (lime.isEmpty() || lime.width() > 30 || lime.height() > 30) return {};
    return lime.center() - QPoint(20, 20);
}

// Which cells show covered, '#' where a cell's centre is olive, as in the
// board's pictures.
std::string coveredCells(const QImage& image, QPoint form) {
    std::string cells;
    for (int row = 0; row < 5; ++row) {
        if (row > 0) cells += '\n';
        for (int column = 0; column < 4; ++column) {
            const QPoint at = form + RunningGame::cellCentre(column, row);
            cells += image.rect().contains(at) && image.pixelColor(at) == Olive ? '#' : '.';
        }
    }
    return cells;
}

std::string coveredCells(std::string picture) {
    for (char& c : picture) {
        if (c != '.' && c != '\n') c = '#';
    }
    return picture;
}

std::string markerColours(const QImage& image, QPoint form) {
    std::string colours;
    for (QPoint centre : {QPoint(20, 20), QPoint(420, 20), QPoint(20, 468), QPoint(420, 468)}) {
        const QColor colour = image.pixelColor(form + centre);
        colours += colour == Lime ? 'L' : colour == Yellow ? 'Y' : '?';
    }
    return colours;
}

// The counter's text: its dark pixels inside the field's frame, which may
// change its colours with the window's activation.
std::vector<QPoint> counterInk(const QImage& image, QPoint form) {
    std::vector<QPoint> ink;
    const QRect inside = CounterArea.adjusted(3, 3, -3, -3).translated(form);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) ink.push_back(QPoint(x, y) - form);
        }
    }
    return ink;
}

// The window's extent on the screen: from the form's corner, the frame's
// button-face colour rightwards along the form's first row and downwards
// along its first column.
QSize frameSize(const QImage& image, QPoint form) {
    const QRgb face = image.pixel(form + QPoint(1, 1));
    int right = form.x() + 1;
    while (right + 1 < image.width() && image.pixel(right + 1, form.y() + 1) == face) ++right;
    int bottom = form.y() + 1;
    while (bottom + 1 < image.height() && image.pixel(form.x() + 1, bottom + 1) == face) ++bottom;
    return QSize(right - form.x() + 1, bottom - (form.y() - BarHeight) + 1);
}

// Runs of columns with dark ink in the right-hand part of the title bar,
// each run one button's glyph, and whether any ink lies in the slot of a
// maximize button.
struct BarButtons {
    int count = 0;
    bool inkWhereMaximizeWas = false;
};

BarButtons readBarButtons(const QImage& image, QPoint frame, int width) {
    BarButtons buttons;
    bool inRun = false;
    for (int x = frame.x() + width - 90; x < frame.x() + width; ++x) {
        bool ink = false;
        for (int y = frame.y() + 4; y < frame.y() + BarHeight - 4; ++y) {
            ink = ink || qGray(image.pixel(x, y)) < 100;
        }
        if (ink && !inRun) ++buttons.count;
        inRun = ink;
        const int fromRight = x - frame.x() - width;
        if (ink && fromRight >= MaximizeSlot.left() && fromRight <= MaximizeSlot.right()) {
            buttons.inkWhereMaximizeWas = true;
        }
    }
    return buttons;
}

// The game on Wayland, under weston's X11 back end in the test's X server.
class UnderWeston : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        QStringList environment = QProcess::systemEnvironment();
        environment << "XDG_RUNTIME_DIR=" + runtime_.path();
        weston_.setEnvironment(environment);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        weston_.start(QStringLiteral("weston"),
                      {"--backend=x11-backend.so", "--socket=tavrolin", "--no-config",
                       "--idle-time=0", QStringLiteral("--width=%1").arg(Output.width()),
                       QStringLiteral("--height=%1").arg(Output.height())});
        ASSERT_TRUE(weston_.waitForStarted(10000));
        QDeadlineTimer deadline(15000);
        while (!QFile::exists(runtime_.filePath("tavrolin")) && !deadline.hasExpired()) {
            QThread::msleep(50);
        }
        ASSERT_TRUE(QFile::exists(runtime_.filePath("tavrolin")))
            << weston_.readAll().toStdString();

        environment << "WAYLAND_DISPLAY=tavrolin" << "QT_QPA_PLATFORM=wayland";
        game_.setEnvironment(environment);
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.start(QStringLiteral(TAVROLIN_PROGRAM), {});
        ASSERT_TRUE(game_.waitForStarted(10000));
        const QImage shown = waitFor([](const QImage& image) { return !formOrigin(image).isNull(); });
        form_ = formOrigin(shown);
        ASSERT_FALSE(form_.isNull()) << "the game's window did not appear";
        // weston follows the pointer's relative motion: from the corner where
        // both agree, the pointer goes where xdotool puts it.
        xdotool({"mousemove", "--sync", "0", "0"});
        xdotool({"mousemove", "--sync", "1", "1"});
    }

    void TearDown() override {
        game_.kill();
        game_.waitForFinished(5000);
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) weston_.kill();
    }

    QImage waitFor(const std::function<bool(const QImage&)>& test, int timeoutMs = 10000) const {
        return waitForShot(screenShot, test, timeoutMs, 50);
    }

    // The form's corner once the window has settled somewhere new.
    QPoint waitForFormAt(const std::function<bool(QPoint)>& where) {
        const QImage image = waitFor([&](const QImage& shot) {
            const QPoint at = formOrigin(shot);
            return !at.isNull() && where(at);
        });
        return formOrigin(image);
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
        EXPECT_EQ(game_.state(), QProcess::Running) << why << ": " << game_.readAll().toStdString();
        const QImage image = screenShot();
        EXPECT_EQ(coveredCells(image, form_), cells) << why;
        EXPECT_EQ(markerColours(image, form_), "LYYY") << why;
        EXPECT_FALSE(game_.readAll().contains("Protocol error")) << why;
    }

    QTemporaryDir runtime_;
    QProcess weston_;
    QProcess game_;
    QPoint form_;
};

TEST_F(UnderWeston, TheTitleBarOffersNoMaximizeAndPressingWhereItWasChangesNothing) {
    const QPoint frame = form_ - QPoint(0, BarHeight);
    const QImage start = screenShot();
    EXPECT_EQ(frameSize(start, form_), ClientArea + QSize(0, BarHeight));
    const BarButtons buttons = readBarButtons(start, frame, ClientArea.width());
    EXPECT_EQ(buttons.count, 2) << "minimize and close, and nothing else";
    EXPECT_FALSE(buttons.inkWhereMaximizeWas);

    const QPoint maximize = frame + QPoint(ClientArea.width(), 0) + MaximizeSlot.center();
    pointerTo(maximize);
    xdotool({"click", "1"});
    QThread::msleep(300);
    xdotool({"click", "1"});  // a double-click on a title bar maximizes elsewhere
    pointerTo(form_ + QPoint(430, 250));
    QThread::msleep(500);
    const QImage after = screenShot();
    EXPECT_EQ(formOrigin(after), form_) << "the window moved or changed its size";
    EXPECT_EQ(frameSize(after, form_), ClientArea + QSize(0, BarHeight));
    expectAliveAndWhole(coveredCells(StartPicture), "after pressing where maximize was");

    drag(form_ + RunningGame::cellCentre(2, 0), form_ + RunningGame::cellCentre(2, 0) + QPoint(0, 172));
    const QImage moved = waitFor(
        [&](const QImage& image) { return coveredCells(image, form_) == coveredCells(Shape4Down); });
    EXPECT_EQ(coveredCells(moved, form_), coveredCells(Shape4Down));
    EXPECT_NE(moved.copy(CounterArea.translated(form_)), start.copy(CounterArea.translated(form_)))
        << "the move was not counted";
    expectAliveAndWhole(coveredCells(Shape4Down), "after a drag");
}

// The compositor maximizes the window and makes it fullscreen on its own: the
// window takes the size it is given, with the board where it was laid out and
// the rest in the window's colour, and is 440 x 498 again afterwards.
TEST_F(UnderWeston, AMaximizeOrFullscreenFromTheCompositorKeepsTheGameWhole) {
    drag(form_ + RunningGame::cellCentre(2, 0), form_ + RunningGame::cellCentre(2, 0) + QPoint(0, 172));
    waitFor([&](const QImage& image) { return coveredCells(image, form_) == coveredCells(Shape4Down); });
    const std::string cells = coveredCells(Shape4Down);
    ASSERT_EQ(coveredCells(screenShot(), form_), cells);
    const QPoint normal = form_;

    struct Case {
        const char* keys;
        const char* state;
        bool fillsTheOutput;  // fullscreen: the whole output; maximized: below weston's panel
    };
    for (const Case& c : {Case{"super+shift+m", "maximized", false},
                          Case{"super+shift+f", "fullscreen", true}}) {
        pointerTo(form_ + QPoint(220, 250));
        westonKey(c.keys);
        form_ = waitForFormAt([](QPoint at) { return at.x() == 0; });
        ASSERT_EQ(form_.x(), 0) << c.state << ": the window did not take the configured size";
        if (c.fillsTheOutput) {
            EXPECT_EQ(form_.y(), BarHeight) << c.state;
        }
        const QImage image = waitFor([&](const QImage& shot) {
            return frameSize(shot, form_).width() == Output.width();
        });
        EXPECT_EQ(frameSize(image, form_).width(), Output.width()) << c.state;
        EXPECT_EQ(form_.y() - BarHeight + frameSize(image, form_).height(), Output.height())
            << c.state;
        expectAliveAndWhole(cells, c.state);

        westonKey(c.keys);
        form_ = waitForFormAt([](QPoint at) { return at.x() != 0; });
        const QImage back = waitFor([&](const QImage& shot) {
            return frameSize(shot, form_) == ClientArea + QSize(0, BarHeight);
        });
        EXPECT_EQ(frameSize(back, form_), ClientArea + QSize(0, BarHeight)) << "after " << c.state;
        EXPECT_EQ(form_, normal) << "after " << c.state;
        expectAliveAndWhole(cells, c.state);
    }
}

// weston resizes a window dragged with Super and the right button, within
// the size limits the window states. The window keeps its own size.
TEST_F(UnderWeston, AResizeByTheCompositorLeavesTheWindowItsSize) {
    const QPoint corner = form_ + QPoint(ClientArea.width() - 20, ClientArea.height() - 20);
    pointerTo(corner);
    xdotool({"keydown", "super"});
    xdotool({"mousedown", "3"});
    for (int step = 1; step <= 4; ++step) pointerTo(corner + QPoint(40, 30) * step);
    xdotool({"mouseup", "3"});
    xdotool({"keyup", "super"});
    pointerTo(form_ + QPoint(430, 250));
    QThread::msleep(700);
    const QImage image = waitFor([&](const QImage& shot) {
        return frameSize(shot, form_) == ClientArea + QSize(0, BarHeight);
    });
    EXPECT_EQ(formOrigin(image), form_);
    EXPECT_EQ(frameSize(image, form_), ClientArea + QSize(0, BarHeight));
    expectAliveAndWhole(coveredCells(StartPicture), "after a resize");
}

TEST_F(UnderWeston, ADragInProgressEndsByTheDropRuleWhenTheCompositorMaximizes) {
    const QPoint from = form_ + RunningGame::cellCentre(0, 2);  // Shape2, held over Shape3
    pointerTo(from);
    xdotool({"mousedown", "1"});
    pointerTo(from + QPoint(26, 3));
    pointerTo(from + QPoint(52, 6));
    waitFor([&](const QImage& image) {
        return image.pixelColor(form_ + RunningGame::onBoard(30, 220)) != Olive;
    });
    ASSERT_NE(screenShot().pixelColor(form_ + RunningGame::onBoard(30, 220)), Olive)
        << "the block did not follow the pointer";

    westonKey("super+shift+m");
    form_ = waitForFormAt([](QPoint at) { return at.x() == 0; });
    ASSERT_EQ(form_.x(), 0);
    // The drop rule sent the block back while the button is still held, and
    // moving the pointer now moves nothing.
    const QPoint leftPart = form_ + RunningGame::onBoard(30, 220);
    const QImage back =
        waitFor([&](const QImage& image) { return image.pixelColor(leftPart) == Olive; });
    EXPECT_EQ(back.pixelColor(leftPart), Olive) << "the block still follows the pointer";
    pointerTo(form_ + RunningGame::cellCentre(0, 2) + QPoint(40, 10));
    QThread::msleep(300);
    EXPECT_EQ(screenShot().pixelColor(leftPart), Olive) << "the block still follows the pointer";
    xdotool({"mouseup", "1"});
    pointerTo(form_ + QPoint(430, 250));
    const QImage after = waitFor(
        [&](const QImage& image) { return coveredCells(image, form_) == coveredCells(StartPicture); });
    EXPECT_EQ(coveredCells(after, form_), coveredCells(StartPicture));
    expectAliveAndWhole(coveredCells(StartPicture), "after the drag ended");
}


// The game on X11 under openbox, which reads the window's size hints.
class UnderOpenbox : public ::testing::Test {
protected:
    void SetUp() override {
        connection_ = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        openbox_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openbox_.start(QStringLiteral("openbox"), {"--sm-disable"});
        ASSERT_TRUE(openbox_.waitForStarted(10000));
        // Running once it names itself on the root window.
        const xcb_atom_t check = atomNamed(connection_, "_NET_SUPPORTING_WM_CHECK");
        QDeadlineTimer deadline(10000);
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
        const auto cookie = xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 1024);
        std::vector<xcb_atom_t> atoms;
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            if (reply->format == 32) {
                atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
            }
            free(reply);
        }
        return atoms;
    }

    // _NET_WM_STATE, as a pager or a shortcut asks the window manager.
    void askState(bool add, const char* first, const char* second = nullptr) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(game_->windowId());
        message.type = atomNamed(connection_, "_NET_WM_STATE");
        message.data.data32[0] = add ? 1 : 0;
        message.data.data32[1] = atomNamed(connection_, first);
        message.data.data32[2] = second != nullptr ? atomNamed(connection_, second) : 0;
        message.data.data32[3] = 2;  // from a pager
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        QThread::msleep(500);
    }

    // The client area on the screen now, wherever the window manager put it.
    QRect clientArea() {
        const auto window = static_cast<xcb_window_t>(game_->windowId());
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
        QRect area;
        if (geometry != nullptr && place != nullptr) {
            area = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        }
        free(geometry);
        free(place);
        return area;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    QProcess openbox_;
    std::unique_ptr<RunningGame> game_;
};

TEST_F(UnderOpenbox, OffersNoMaximizeAndStateRequestsLeaveTheGameWhole) {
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

    // Read where openbox has put the window, once it has framed it.
    const xcb_atom_t extents = atomNamed(connection_, "_NET_FRAME_EXTENTS");
    QDeadlineTimer framed(10000);
    while (!hasProperty(static_cast<xcb_window_t>(game_->windowId()), extents) &&
           !framed.hasExpired()) {
        QThread::msleep(50);
    }
    QThread::msleep(300);
    const QPoint client = clientArea().topLeft();
    const QPoint from = client + RunningGame::cellCentre(2, 0);
    xdotool({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 3; ++step) {
        const QPoint at = from + QPoint(0, 172 * step / 3);
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }
    xdotool({"mouseup", "1"});
    const std::string cells = coveredCells(Shape4Down);
    QDeadlineTimer deadline(5000);
    while (coveredCells(screenShot(), client) != cells && !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    QThread::msleep(300);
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
        const QRect asked = clientArea();
        const QImage during = screenShot().copy(asked);
        EXPECT_EQ(coveredCells(during, QPoint()), cells) << c.first;
        EXPECT_EQ(markerColours(during, QPoint()), "LYYY") << c.first;

        askState(false, c.first, c.second);
        ASSERT_TRUE(game_->running()) << c.first;
        const QRect area = clientArea();
        EXPECT_EQ(area.size(), ClientArea) << c.first;
        const QImage after = screenShot().copy(area);
        EXPECT_EQ(coveredCells(after, QPoint()), cells) << c.first;
        EXPECT_EQ(markerColours(after, QPoint()), "LYYY") << c.first;
        EXPECT_EQ(counterInk(after, QPoint()), counter) << c.first;
    }
    EXPECT_EQ(game_->closeWindow(), 0);
}

}  // namespace
