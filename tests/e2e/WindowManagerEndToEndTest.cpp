// The real program among X11 window managers: IceWM, which reads the Motif
// hints and tiles windows; fluxbox, which maximizes any window; and openbox
// and fluxbox asked for every order of maximize and fullscreen, as a pager
// asks. Each test runs one window manager and one game for all its cases,
// and waits for the X server's events, not for time.
#include "BoardPicture.h"
#include "Patience.h"
#include "RandomStream.h"
#include "RunningGame.h"
#include "ScreenReading.h"
#include "TextInk.h"
#include "X11Atom.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tavrolin {

namespace {

using tavrolin::testing::StartPicture;

// The counter shows its text: dark pixels inside its frame.
bool counterShows(const QImage& image) {
    return !inkOf(image, CounterArea.adjusted(3, 3, -3, -3)).isEmpty();
}

// Every control of the start layout at its place, from the window's corner.
bool wholeInStartLayout(const QImage& image) {
    return image.width() >= WindowSize.width() && image.height() >= WindowSize.height() &&
           coveredCells(image) == coveredCells(StartPicture) && markerColours(image) == "LYYY" &&
           counterShows(image);
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A window manager on the test's X server, the game under it, and a
// connection of the test's own that watches the game's window.
class UnderWindowManager : public ::testing::Test {
protected:
    // Starts the window manager, waits until it has named itself on the root
    // window, then starts the game.
    void start(const QString& program, const QStringList& arguments,
               const QStringList& environment = {}) {
        startManager(manager_, program, arguments, environment);
        if (HasFatalFailure()) return;
        startGame();
        if (HasFatalFailure()) return;
        awaitFrame();
    }

    void connect() {
        if (connection_ != nullptr) return;
        connection_ = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootEvents);
    }

    // Starts a window manager and waits until it has taken over the screen.
    void startManager(QProcess& manager, const QString& program, const QStringList& arguments,
                      const QStringList& environment = {}) {
        connect();
        if (HasFatalFailure()) return;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : environment) {
            variables.insert(setting.section('=', 0, 0), setting.section('=', 1));
        }
        manager.setProcessEnvironment(variables);
        // fluxbox reports every setting it has no file for.
        manager.setStandardOutputFile(QProcess::nullDevice());
        manager.setStandardErrorFile(QProcess::nullDevice());
        manager.start(program, arguments);
        ASSERT_TRUE(manager.waitForStarted(PatienceMs)) << program.toStdString();
        awaitManager(program);
    }

    // Ready once a window manager has named itself on the root window and
    // holds the root's map requests: a window mapped before then stays
    // unmanaged. One that has ended may have left its name behind.
    void awaitManager(const QString& program) {
        ASSERT_TRUE(waitUntil([&] {
            const xcb_window_t named = supportingWindow();
            return named != XCB_WINDOW_NONE && supportingWindow(named) == named && redirectsMaps();
        })) << program.toStdString()
            << " did not start";
    }

    void startGame(RunningGame::StandardError errors = RunningGame::StandardError::PassedOn) {
        connect();
        if (HasFatalFailure()) return;
        game_ = std::make_unique<RunningGame>(QStringList(), QStringList(), errors);
        ASSERT_TRUE(game_->started()) << "the game's window did not appear";
        window_ = static_cast<xcb_window_t>(game_->windowId());
        const std::uint32_t windowEvents =
            XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &windowEvents);
    }

    void awaitFrame() {
        // Framed once the window manager states the frame's extents.
        ASSERT_TRUE(waitUntil([&] { return hasProperty(window_, "_NET_FRAME_EXTENTS"); }))
            << "the window manager did not frame the game";
    }

    // The window a window manager names itself on, on the root or on that
    // window itself, or none.
    xcb_window_t supportingWindow(xcb_window_t on = XCB_WINDOW_NONE) {
        const auto cookie = xcb_get_property(connection_, 0, on != XCB_WINDOW_NONE ? on : root_,
                                             atomNamed(connection_, "_NET_SUPPORTING_WM_CHECK"),
                                             XCB_ATOM_WINDOW, 0, 1);
        xcb_window_t named = XCB_WINDOW_NONE;
        if (xcb_get_property_reply_t* reply =
                xcb_get_property_reply(connection_, cookie, nullptr)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
                named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            }
            std::free(reply);
        }
        return named;
    }

    void TearDown() override {
        game_.reset();
        for (QProcess* manager : {&replacement_, &manager_}) {
            if (manager->state() != QProcess::NotRunning) {
                manager->terminate();
                if (!manager->waitForFinished(5000)) manager->kill();
            }
        }
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }

    // Handles the X server's events until the test holds, for up to the
    // timeout, which bounds a failure only; whether it held.
    bool waitUntil(const std::function<bool()>& test, int timeoutMs = PatienceMs) {
        QDeadlineTimer deadline(timeoutMs);
        while (!test()) {
            if (deadline.hasExpired()) return false;
            xcb_flush(connection_);
            // Events read along with the test's replies wait in xcb's queue,
            // where the socket no longer shows them.
            bool handled = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if (onEvent_) onEvent_(*event);
                std::free(event);
                handled = true;
            }
            if (handled) continue;
            pollfd server{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&server, 1, static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
        }
        return true;
    }

    // Only one client may redirect the root's map requests: the test's own
    // request fails while the window manager does.
    bool redirectsMaps() {
        const std::uint32_t redirect[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                          XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, redirect));
        const bool held = error != nullptr && error->error_code == 10;  // BadAccess
        std::free(error);
        if (!held) {
            const std::uint32_t watch[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
            xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, watch);
        }
        return held;
    }

    bool hasProperty(xcb_window_t window, const char* property) {
        const auto cookie = xcb_get_property(connection_, 0, window,
                                             atomNamed(connection_, property), XCB_ATOM_ANY, 0, 0);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        const bool has = reply != nullptr && reply->type != XCB_ATOM_NONE;
        std::free(reply);
        return has;
    }

    std::vector<xcb_atom_t> atomsOf(xcb_window_t window, const char* property) {
        const auto cookie = xcb_get_property(
            connection_, 0, window, atomNamed(connection_, property), XCB_ATOM_ANY, 0, 1024);
        std::vector<xcb_atom_t> atoms;
        if (xcb_get_property_reply_t* reply =
                xcb_get_property_reply(connection_, cookie, nullptr)) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            if (reply->format == 32) {
                atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        return atoms;
    }

    bool holds(const char* property, const char* value) {
        const std::vector<xcb_atom_t> atoms = atomsOf(window_, property);
        return std::find(atoms.begin(), atoms.end(), atomNamed(connection_, value)) != atoms.end();
    }

    bool maximized() {
        return holds("_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
               holds("_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    bool fullScreen() { return holds("_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"); }

    // The game's window on the screen now, wherever the window manager put it.
    QRect clientArea() { return areaOnScreen(connection_, window_, root_); }

    // The game's window as the screen shows it, once it shows the whole
    // start layout, for up to the timeout; the last shot otherwise.
    QImage wholeShot() {
        return waitForShot(
            [&] {
                const QRect area = clientArea();
                return QGuiApplication::primaryScreen()
                    ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            },
            wholeInStartLayout, PatienceMs, 20);
    }

    // _NET_WM_STATE, as a pager asks the window manager: 0 removes, 1 adds,
    // 2 toggles.
    void askState(std::uint32_t action, const char* first, const char* second = nullptr) {
        askWindowState(
            connection_, root_, window_, action, atomNamed(connection_, first),
            second != nullptr ? atomNamed(connection_, second) : xcb_atom_t{XCB_ATOM_NONE});
    }

    // The window manager has handled every request sent before: it handles
    // them in order, and answers this one by changing the property. A
    // request it refuses changes nothing else to wait for.
    bool waitForWindowManager() {
        const bool above = holds("_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
        askState(2, "_NET_WM_STATE_ABOVE");
        return waitUntil([&] { return holds("_NET_WM_STATE", "_NET_WM_STATE_ABOVE") != above; });
    }

    // Whether the window manager takes every state asked for, so that the
    // state itself shows the request handled.
    virtual bool honoursEveryState() const { return false; }
    void everySequenceOfMaximizeAndFullscreen();

    void key(const char* keys) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {"key", keys});
        ASSERT_TRUE(tool.waitForFinished(PatienceMs));
    }

    // Each window manager with files of its own, set up so that it draws
    // nothing over the screen but frames.
    QStringList settingsFor(const QString& program) {
        if (program == "icewm") {
            writeFile(files_.filePath("preferences"), "ShowTaskBar=0\n");
            return {"ICEWM_PRIVCFG=" + files_.path(), "LC_ALL=C"};
        }
        if (program == "fluxbox") {
            QDir(files_.path()).mkdir(".fluxbox");
            const QString settings = files_.filePath(".fluxbox");
            writeFile(settings + "/overlay", "background: none\n");
            writeFile(settings + "/init",
                      "session.styleOverlay: " + settings.toLocal8Bit() + "/overlay\n");
            return {"HOME=" + files_.path()};
        }
        return {};
    }

    // Presses on the block left in the middle row and takes it half over its
    // neighbour, the button still held.
    void holdABlockOverItsNeighbour() {
        const QPoint from = RunningGame::cellCentre(0, 2);
        const QPoint leftPart = RunningGame::onBoard(30, 220);
        game_->press(from);
        game_->moveTo(from + QPoint(26, 3));
        game_->moveTo(from + QPoint(52, 6));
        const QImage held = game_->waitFor(
            [&](const QImage& image) { return image.pixelColor(leftPart) != ShownOlive; });
        ASSERT_NE(held.pixelColor(leftPart), ShownOlive) << "the block did not follow the pointer";
    }

    // Asks for the game's window a size, as another client does.
    void askSize(QSize size) {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(size.width()),
                                        static_cast<std::uint32_t>(size.height())};
        xcb_configure_window(connection_, window_,
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(connection_);
    }

    // The window manager's files, and a home of its own for those it writes.
    QTemporaryDir files_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    QProcess manager_;
    // A window manager that takes over from the first.
    QProcess replacement_;
    // Called with every event from the server while the test waits.
    std::function<void(const xcb_generic_event_t&)> onEvent_;
    std::unique_ptr<RunningGame> game_;
};

class UnderIceWM : public UnderWindowManager {
protected:
    void SetUp() override {
        ASSERT_TRUE(files_.isValid());
        // IceWM's own Tile actions, which its window menu's Tile entries
        // perform, on keys: pressed, they reach IceWM whatever has the focus,
        // where typed into a menu they could reach the game before the menu
        // holds the keyboard.
        QByteArray preferences = "ShowTaskBar=0\n";
        for (const Tile& tile : Tiles) {
            preferences += QByteArray("Key") + tile.action + "=\"" + tile.key + "\"\n";
        }
        writeFile(files_.filePath("preferences"), preferences);
        start(QStringLiteral("icewm"), {}, {"ICEWM_PRIVCFG=" + files_.path(), "LC_ALL=C"});
    }

    struct Tile {
        const char* action;
        const char* key;
    };
    // In an order in which each moves the window away from where the one
    // before left it. Keys with Alt as well: IceWM 4.1 takes no binding of
    // Ctrl+Shift and an F-key, 3.3 and 4.1 both take these.
    static constexpr Tile Tiles[] = {
        {"WinTileLeft", "Ctrl+Alt+Shift+F1"},        {"WinTileRight", "Ctrl+Alt+Shift+F2"},
        {"WinTileBottom", "Ctrl+Alt+Shift+F3"},      {"WinTileTop", "Ctrl+Alt+Shift+F4"},
        {"WinTileBottomRight", "Ctrl+Alt+Shift+F5"}, {"WinTileTopLeft", "Ctrl+Alt+Shift+F6"},
        {"WinTileBottomLeft", "Ctrl+Alt+Shift+F7"},  {"WinTileTopRight", "Ctrl+Alt+Shift+F8"},
        {"SysTileHorizontal", "Ctrl+Alt+Shift+F9"},  {"WinTileCenter", "Ctrl+Alt+Shift+F10"},
        {"SysTileVertical", "Ctrl+Alt+Shift+F11"},
    };
};

TEST_F(UnderIceWM, OffersNoResizeNorMaximizeAndEveryTileLeavesTheWindowItsSize) {
    auto offers = [&](const char* action) { return holds("_NET_WM_ALLOWED_ACTIONS", action); };
    ASSERT_TRUE(waitUntil([&] { return offers("_NET_WM_ACTION_MOVE"); }));
    EXPECT_FALSE(offers("_NET_WM_ACTION_RESIZE"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));

    QProcess activate;
    activate.start(QStringLiteral("xdotool"),
                   {"windowactivate", "--sync", QString::number(window_)});
    ASSERT_TRUE(activate.waitForFinished(PatienceMs));
    const QRect screen(QPoint(0, 0), QGuiApplication::primaryScreen()->size());
    for (const Tile& tile : Tiles) {
        const QRect before = clientArea();
        key(tile.key);
        // IceWM acted once the window moved or changed its size.
        ASSERT_TRUE(waitUntil([&] { return clientArea() != before; })) << tile.action;
        EXPECT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }))
            << tile.action << " left the window " << clientArea().width() << " x "
            << clientArea().height();
        EXPECT_TRUE(screen.contains(clientArea())) << tile.action;
        ASSERT_TRUE(game_->running()) << tile.action;
    }
    EXPECT_TRUE(wholeInStartLayout(wholeShot()));

    // Qt writes its own hints again, offering resize, whenever the window's
    // flags change; the game's come back after them.
    const xcb_atom_t motif = atomNamed(connection_, "_MOTIF_WM_HINTS");
    const std::uint32_t qtHints[] = {0x3, 0x2e, 0x3e, 0, 0};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, motif, motif, 32, 5, qtHints);
    auto functions = [&] {
        const std::vector<xcb_atom_t> hints = atomsOf(window_, "_MOTIF_WM_HINTS");
        return hints.size() == 5 ? hints[1] : 0u;
    };
    ASSERT_TRUE(waitUntil([&] { return functions() != 0x2e; })) << "the hints stayed Qt's";
    EXPECT_EQ(functions() & 0x12, 0u) << "resize or maximize offered";
    EXPECT_TRUE(waitUntil([&] { return !offers("_NET_WM_ACTION_RESIZE"); }));
    EXPECT_EQ(game_->closeWindow(), 0);
}

// fluxbox maximizes and makes fullscreen any window, whatever its size hints
// say, by its own keys. Its files in a home of their own, found there, so
// that it neither sets them up afresh nor sets a wallpaper.
class UnderFluxbox : public UnderWindowManager {
protected:
    void SetUp() override {
        ASSERT_TRUE(files_.isValid());
        ASSERT_TRUE(QDir(files_.path()).mkdir(".fluxbox"));
        const QString settings = files_.filePath(".fluxbox");
        writeFile(settings + "/keys", "Mod1 F10 :Maximize\nMod1 F11 :Fullscreen\n");
        writeFile(settings + "/overlay", "background: none\n");
        writeFile(settings + "/init", "session.keyFile: " + settings.toLocal8Bit() +
                                          "/keys\nsession.styleOverlay: " + settings.toLocal8Bit() +
                                          "/overlay\n");
        start(QStringLiteral("fluxbox"), {}, {"HOME=" + files_.path()});
    }
    bool honoursEveryState() const override { return true; }
};

TEST_F(UnderFluxbox, TheGameIsWholeWhileStretchedAndItsOwnSizeAfter) {
    QProcess activate;
    activate.start(QStringLiteral("xdotool"),
                   {"windowactivate", "--sync", QString::number(window_)});
    ASSERT_TRUE(activate.waitForFinished(PatienceMs));

    // A block held over its neighbour when fluxbox maximizes the window goes
    // back by the drop rule, the button still held.
    holdABlockOverItsNeighbour();
    ASSERT_FALSE(HasFatalFailure());
    key("alt+F10");
    ASSERT_TRUE(waitUntil([&] { return maximized() && clientArea().size() != WindowSize; }));
    EXPECT_TRUE(wholeInStartLayout(wholeShot())) << "the block still follows the pointer";
    game_->release();
    key("alt+F10");
    ASSERT_TRUE(waitUntil([&] { return !maximized() && clientArea().size() == WindowSize; }));

    struct Case {
        const char* keys;
        const char* state;
        const char* alsoState;
    };
    for (const Case& c :
         {Case{"alt+F10", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
          Case{"alt+F11", "_NET_WM_STATE_FULLSCREEN", nullptr}}) {
        key(c.keys);
        auto inState = [&] {
            return holds("_NET_WM_STATE", c.state) &&
                   (c.alsoState == nullptr || holds("_NET_WM_STATE", c.alsoState));
        };
        ASSERT_TRUE(waitUntil([&] { return inState() && clientArea().size() != WindowSize; }))
            << c.keys << ": fluxbox did not stretch the window";
        // The game takes the size it is given, the form at its corner.
        const QRect stretched = clientArea();
        EXPECT_TRUE(wholeInStartLayout(wholeShot())) << c.keys;
        EXPECT_EQ(clientArea(), stretched) << c.keys << ": the game did not keep the size";

        key(c.keys);
        ASSERT_TRUE(waitUntil([&] { return !holds("_NET_WM_STATE", c.state); })) << c.keys;
        EXPECT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }))
            << "after " << c.keys << ": " << clientArea().width() << " x " << clientArea().height();
        EXPECT_TRUE(wholeInStartLayout(wholeShot())) << "after " << c.keys;
        ASSERT_TRUE(game_->running()) << c.keys;
    }
    EXPECT_EQ(game_->closeWindow(), 0);
}

// Every sequence of four requests, as a pager sends them, each adding or
// removing maximized or fullscreen, from the normal state and back to it:
// the game whole at every step, and its own size whenever neither state
// holds. openbox refuses to maximize the window and keeps its fixed size
// when fullscreen; fluxbox takes both states and stretches the window.
void UnderWindowManager::everySequenceOfMaximizeAndFullscreen() {
    for (int bits = 0; bits < 16; ++bits) {
        bool askedMaximized = false;
        bool askedFullScreen = false;
        std::string sequence;
        auto ask = [&](bool maximize) {
            bool& asked = maximize ? askedMaximized : askedFullScreen;
            asked = !asked;
            sequence += std::string(asked ? "+" : "-") + (maximize ? "M" : "F");
            if (maximize) {
                askState(asked ? 1 : 0, "_NET_WM_STATE_MAXIMIZED_VERT",
                         "_NET_WM_STATE_MAXIMIZED_HORZ");
            } else {
                askState(asked ? 1 : 0, "_NET_WM_STATE_FULLSCREEN");
            }
            if (honoursEveryState()) {
                ASSERT_TRUE(waitUntil([&] {
                    return maximized() == askedMaximized && fullScreen() == askedFullScreen;
                })) << sequence;
            } else {
                ASSERT_TRUE(waitForWindowManager()) << sequence;
            }
            ASSERT_TRUE(game_->running()) << sequence;
            if (!maximized() && !fullScreen()) {
                EXPECT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }))
                    << sequence << ": " << clientArea().width() << " x " << clientArea().height();
            }
            EXPECT_TRUE(wholeInStartLayout(wholeShot())) << sequence;
        };
        for (int step = 0; step < 4; ++step) {
            ask(((bits >> step) & 1) != 0);
            if (HasFatalFailure()) return;
        }
        // Back to neither, the last one asked first.
        const bool lastWasMaximize = sequence.back() == 'M';
        for (bool maximize : {lastWasMaximize, !lastWasMaximize}) {
            if (maximize ? askedMaximized : askedFullScreen) ask(maximize);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(clientArea().size(), WindowSize) << sequence;
    }
    EXPECT_EQ(game_->closeWindow(), 0);
}

class UnderOpenbox : public UnderWindowManager {
protected:
    void SetUp() override { start(QStringLiteral("openbox"), {"--sm-disable"}); }
};

TEST_F(UnderOpenbox, EverySequenceOfMaximizeAndFullscreenLeavesTheGameWhole) {
    everySequenceOfMaximizeAndFullscreen();
}

TEST_F(UnderFluxbox, EverySequenceOfMaximizeAndFullscreenLeavesTheGameWhole) {
    everySequenceOfMaximizeAndFullscreen();
}

// A window manager that starts, or takes over from another, while a block is
// held frames the window anew: the X server drops the hold the press gave the
// window on the pointer, and the release, off the window, goes elsewhere. The
// drag ends by the drop rule all the same, without the pointer coming back.
struct TakeOver {
    const char* name;
    const char* before;  // or none
    const char* after;
    QStringList arguments;
};
void PrintTo(const TakeOver& takeOver, std::ostream* out) { *out << takeOver.name; }

class WindowManagerMidDrag : public UnderWindowManager,
                             public ::testing::WithParamInterface<TakeOver> {
protected:
    xcb_window_t parentOfGame() {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr);
        const xcb_window_t parent = tree != nullptr ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
        std::free(tree);
        return parent;
    }
};

TEST_P(WindowManagerMidDrag, EndsTheDragByTheDropRule) {
    const TakeOver& takeOver = GetParam();
    ASSERT_TRUE(files_.isValid());
    if (takeOver.before != nullptr) {
        startManager(manager_, takeOver.before, {"--sm-disable"});
        ASSERT_FALSE(HasFatalFailure());
    }
    startGame();
    ASSERT_FALSE(HasFatalFailure());
    if (takeOver.before != nullptr) {
        awaitFrame();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_TRUE(wholeInStartLayout(wholeShot()));

    holdABlockOverItsNeighbour();
    ASSERT_FALSE(HasFatalFailure());

    const xcb_window_t parent = parentOfGame();
    startManager(replacement_, takeOver.after, takeOver.arguments, settingsFor(takeOver.after));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return parentOfGame() != parent; }))
        << takeOver.after << " did not frame the game";
    // Off the window, where the game no longer hears of the pointer.
    QProcess release;
    release.start(QStringLiteral("xdotool"), {"mousemove", "--sync", "2", "2", "mouseup", "1"});
    ASSERT_TRUE(release.waitForFinished(10000));

    EXPECT_TRUE(wholeInStartLayout(wholeShot())) << "the block stays where the pointer left it";
    ASSERT_TRUE(game_->running());
    EXPECT_EQ(game_->closeWindow(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TakeOvers, WindowManagerMidDrag,
    ::testing::Values(TakeOver{"IceWMStarts", nullptr, "icewm", {}},
                      TakeOver{"FluxboxStarts", nullptr, "fluxbox", {}},
                      TakeOver{"IceWMReplacesOpenbox", "openbox", "icewm", {"--replace"}}),
    [](const ::testing::TestParamInfo<TakeOver>& each) { return std::string(each.param.name); });

// Another client changes the game's window, with no window manager and
// under those that grant what it asks.
class AnotherClient : public UnderWindowManager, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const QString manager = GetParam();
        ASSERT_TRUE(files_.isValid());
        if (manager != "none") {
            startManager(manager_, manager, {}, settingsFor(manager));
            ASSERT_FALSE(HasFatalFailure());
        }
        startGame();
        ASSERT_FALSE(HasFatalFailure());
        if (manager != "none") awaitFrame();
    }
};

// Sizes asked as `xdotool windowsize` does: each comes back to the game's own
// size at once, before the game would lay out and paint at the size it turns
// back. The same size asked again and again comes back each time.
TEST_P(AnotherClient, EverySizeItAsksForComesBackPromptly) {
    std::vector<QSize> configured;
    onEvent_ = [&](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return;
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        if (configure.window == window_) configured.emplace_back(configure.width, configure.height);
    };
    const QSize sizes[] = {{1, 1},     {10000, 10000}, {32767, 32767}, {600, 600},
                           {600, 600}, {600, 600},     {600, 600},     {600, 600}};
    for (const QSize size : sizes) {
        const std::string asked =
            std::to_string(size.width()) + " x " + std::to_string(size.height());
        configured.clear();
        askSize(size);
        // The server or the window manager gave the window another size.
        ASSERT_TRUE(waitUntil([&] {
            return std::any_of(configured.begin(), configured.end(),
                               [](QSize seen) { return seen != WindowSize; });
        })) << asked
            << " was not granted";
        // Generous: the game answers within a round trip; painting at the
        // largest size first took seconds.
        const QDeadlineTimer prompt(2000);
        EXPECT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }, 10000))
            << asked << " left the window " << clientArea().width() << " x "
            << clientArea().height();
        EXPECT_FALSE(prompt.hasExpired())
            << asked << " came back only after " << 2000 - prompt.remainingTime() << " ms";
        ASSERT_TRUE(game_->running()) << asked;
    }
    EXPECT_TRUE(wholeInStartLayout(wholeShot()));
    EXPECT_EQ(game_->closeWindow(), 0);
}

// Qt's own hints, offering resize and maximize and the resize handle, written
// over the game's: the game's come back, offering neither, in the functions
// and in the decorations (IceWM draws only a close button where the
// decorations are wrong).
TEST_P(AnotherClient, MotifHintsItRewritesComeBackWithoutResizeOrMaximize) {
    const xcb_atom_t motif = atomNamed(connection_, "_MOTIF_WM_HINTS");
    const std::uint32_t qtHints[] = {0x3, 0x2e, 0x3e, 0, 0};
    const auto hints = [&] { return atomsOf(window_, "_MOTIF_WM_HINTS"); };
    for (int round = 0; round < 2; ++round) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, motif, motif, 32, 5,
                            qtHints);
        ASSERT_TRUE(waitUntil([&] {
            const std::vector<xcb_atom_t> now = hints();
            return now.size() == 5 && !std::equal(now.begin(), now.end(), std::begin(qtHints));
        })) << "the hints stayed Qt's";
        const std::vector<xcb_atom_t> now = hints();
        EXPECT_EQ(now[0], 0x3u);
        EXPECT_EQ(now[1], 0x2eu & ~0x12u) << "functions: resize or maximize offered";
        EXPECT_EQ(now[2], 0x3eu & ~0x44u) << "decorations: resize handle or maximize drawn";
    }
    ASSERT_TRUE(game_->running());
}

INSTANTIATE_TEST_SUITE_P(Managers, AnotherClient, ::testing::Values("none", "icewm", "fluxbox"),
                         [](const ::testing::TestParamInfo<const char*>& each) {
                             return std::string(each.param);
                         });

// The test itself as the window manager: it holds the root's requests and
// sees every request of the game's for a size.
class TheTestAsWindowManager : public UnderWindowManager {
protected:
    void SetUp() override {
        startGame(RunningGame::StandardError::Read);
        ASSERT_FALSE(HasFatalFailure());
        const std::uint32_t redirect[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT};
        xcb_generic_error_t* refused = xcb_request_check(
            connection_,
            xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, redirect));
        ASSERT_EQ(refused, nullptr) << "another client holds the root's requests";
        onEvent_ = [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) != XCB_CONFIGURE_REQUEST) return;
            if (reinterpret_cast<const xcb_configure_request_event_t&>(event).window != window_)
                return;
            ++requests_;
            if (answer_) answer_();
        };
    }

    // Tells the game its window has a size, as a window manager does that
    // leaves it as it is.
    void tellSize(QSize size) {
        xcb_configure_notify_event_t configure{};
        configure.response_type = XCB_CONFIGURE_NOTIFY;
        configure.event = window_;
        configure.window = window_;
        configure.x = static_cast<std::int16_t>(clientArea().x());
        configure.y = static_cast<std::int16_t>(clientArea().y());
        configure.width = static_cast<std::uint16_t>(size.width());
        configure.height = static_cast<std::uint16_t>(size.height());
        xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&configure));
    }

    // Names the test on the root as a running window manager does, or ends
    // as one: its window goes, its name stays.
    void nameItself() {
        check_ = xcb_generate_id(connection_);
        const xcb_window_t check = check_;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t name = atomNamed(connection_, "_NET_SUPPORTING_WM_CHECK");
        for (const xcb_window_t on : {check, root_}) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, on, name, XCB_ATOM_WINDOW, 32,
                                1, &check);
        }
        xcb_flush(connection_);
    }
    void endAsWindowManager() {
        xcb_destroy_window(connection_, check_);
        xcb_flush(connection_);
    }

    // The game has handled all the test sent before: it writes its Motif
    // hints again over Qt's, twice, each time after the events before.
    bool waitForGame() {
        const xcb_atom_t motif = atomNamed(connection_, "_MOTIF_WM_HINTS");
        const std::uint32_t qtHints[] = {0x3, 0x2e, 0x3e, 0, 0};
        for (int round = 0; round < 2; ++round) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, motif, motif, 32, 5,
                                qtHints);
            if (!waitUntil([&] {
                    const std::vector<xcb_atom_t> now = atomsOf(window_, "_MOTIF_WM_HINTS");
                    return now.size() == 5 && now[1] != 0x2e;
                })) {
                return false;
            }
        }
        return true;
    }

    int requests_ = 0;
    std::function<void()> answer_;
    xcb_window_t check_ = XCB_WINDOW_NONE;
};

// A window manager that answers each request for the game's own size with
// the size it forced: the game asks a few times, then keeps that size and
// says so, rather than asking on at once; it asks again later.
TEST_F(TheTestAsWindowManager, AWindowManagerThatInsistsIsGivenWayToAndTold) {
    const QSize insisted(600, 300);
    answer_ = [&] { tellSize(insisted); };
    askSize(insisted);
    EXPECT_TRUE(waitUntil([&] {
        return game_->waitForStandardError(QStringLiteral("keeps the window at"), 20);
    })) << "the game asked "
        << requests_ << " times and said nothing";
    EXPECT_GE(requests_, 1) << "the game kept the forced size without asking for its own";
    EXPECT_LE(requests_, 10);
    EXPECT_TRUE(waitUntil([&] { return clientArea().size() == insisted; }));

    // The window manager grants what is asked from now on: the game, which
    // asks again a while later, has its own size back.
    answer_ = [&] { askSize(WindowSize); };
    EXPECT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }))
        << "the game did not ask again";
    ASSERT_TRUE(game_->running());
}

// A running window manager that maximizes the window and announces the state
// only after the size: the game asks the server and keeps the size. The same
// state left on the window with no window manager running is stale: the
// game turns the size back.
TEST_F(TheTestAsWindowManager, AStateAnnouncedAfterItsSizeIsTheServersAndAStaleOneIsNot) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const xcb_atom_t state = atomNamed(connection_, "_NET_WM_STATE");
    const xcb_atom_t maximized[] = {atomNamed(connection_, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                    atomNamed(connection_, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    for (const bool running : {true, false}) {
        if (running) nameItself();
        askSize(screen);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, state, XCB_ATOM_ATOM, 32,
                            2, maximized);
        xcb_flush(connection_);
        ASSERT_TRUE(waitForGame());
        if (running) {
            EXPECT_EQ(requests_, 0) << "the game asked for its own size while maximized";
            EXPECT_EQ(clientArea().size(), screen);
            // Back to normal, and to its own size, for the stale case.
            endAsWindowManager();
            xcb_delete_property(connection_, window_, state);
            askSize(WindowSize);
            ASSERT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }));
            ASSERT_TRUE(waitForGame());
            requests_ = 0;
        } else {
            // The game settles the size once the events that came with it
            // are handled, which may be after the test's evidence above.
            EXPECT_TRUE(waitUntil([&] { return requests_ >= 1; }))
                << "the game kept a size under a stale state";
        }
    }
    ASSERT_TRUE(game_->running());
}

// IceWM makes the game fullscreen, another client asks for a small size, and
// IceWM ends: the state it kept is no longer the window's, and the game has
// its own size back.
TEST_F(UnderWindowManager, AWindowManagerEndingWhileFullscreenLeavesTheGameItsOwnSize) {
    ASSERT_TRUE(files_.isValid());
    start(QStringLiteral("icewm"), {}, settingsFor(QStringLiteral("icewm")));
    ASSERT_FALSE(HasFatalFailure());
    askState(1, "_NET_WM_STATE_FULLSCREEN");
    ASSERT_TRUE(waitUntil([&] { return fullScreen() && clientArea().size() != WindowSize; }))
        << "IceWM did not make the game fullscreen";
    const QSize stretched = clientArea().size();
    askSize(QSize(100, 100));
    // IceWM's answer: the window's size changes, or a round trip through
    // IceWM's own state request shows it handled the request.
    ASSERT_TRUE(waitForWindowManager());
    manager_.terminate();
    ASSERT_TRUE(manager_.waitForFinished(10000));
    EXPECT_TRUE(waitUntil([&] { return clientArea().size() == WindowSize; }))
        << "the window stays " << clientArea().width() << " x " << clientArea().height()
        << " (fullscreen " << stretched.width() << " x " << stretched.height() << ")";
    EXPECT_TRUE(waitUntil([&] { return !fullScreen(); })) << "the state IceWM kept stays";
    ASSERT_TRUE(game_->running());
    EXPECT_EQ(game_->closeWindow(), 0);
}

// Real drags mixed at random with what desktops and other programs do to the
// window: window managers started, replaced and ended, sizes from another
// client, maximize and fullscreen asked as a pager asks, some of them while a
// block is held, releases on and off the window. Once no button is held and
// the desktop has answered, every block rests on the grid, and the window
// has its own size unless a running window manager holds it maximized or
// fullscreen. A few steps from the suite's seed here; TAVROLIN_SEED and
// TAVROLIN_EVENTS for others (make soak).
class RandomDesktop : public UnderWindowManager {
protected:
    // Puts the pointer at a point of the screen, then does the rest: the
    // server takes xdotool's events in order. xdotool would read a negative
    // coordinate as an option.
    void pointer(const QStringList& then, QPoint at) {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QPoint on(std::clamp(at.x(), 0, screen.width() - 1),
                        std::clamp(at.y(), 0, screen.height() - 1));
        QProcess tool;
        tool.start(
            QStringLiteral("xdotool"),
            QStringList{"mousemove", QString::number(on.x()), QString::number(on.y())} + then);
        ASSERT_TRUE(tool.waitForFinished(10000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    // Whether every cell of the board shows a block over the whole of it or
    // over none of it, as when every block rests on the grid.
    static bool onTheGrid(const QImage& image) {
        if (image.width() < WindowSize.width() || image.height() < WindowSize.height())
            return false;
        const QRgb free = image.pixel(RunningGame::onBoard(4, 4));
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QPoint centre = RunningGame::cellCentre(column, row);
                int covered = 0;
                for (const QPoint d : {QPoint(0, 0), QPoint(-36, -36), QPoint(36, -36),
                                       QPoint(-36, 36), QPoint(36, 36)}) {
                    covered += image.pixel(centre + d) != free ? 1 : 0;
                }
                if (covered != 0 && covered != 5) return false;
            }
        }
        return true;
    }

    QImage shot() {
        const QRect area = clientArea();
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    bool managed() { return running_ != nullptr && running_->state() == QProcess::Running; }
    bool stretched() {
        return managed() && (maximized() || fullScreen() ||
                             holds("_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") ||
                             holds("_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    // One thing the desktop does; its name for the report.
    std::string desktopStep(std::mt19937_64& random) {
        auto pick = [&](int count) {
            return static_cast<int>(random() % static_cast<unsigned>(count));
        };
        const char* managers[] = {"icewm", "fluxbox", "openbox"};
        switch (pick(4)) {
            case 0: {
                if (!managed()) {
                    const QString manager = managers[pick(3)];
                    running_ = running_ == &manager_ ? &replacement_ : &manager_;
                    startManager(*running_, manager,
                                 manager == "openbox" ? QStringList{"--sm-disable"} : QStringList{},
                                 settingsFor(manager));
                    runningName_ = manager;
                    return "start " + manager.toStdString();
                }
                // fluxbox cannot be replaced, only ended.
                if (pick(2) == 0 || runningName_ == "fluxbox") {
                    // fluxbox, ended while a button is held, may hold the
                    // server until it is killed.
                    running_->terminate();
                    if (!running_->waitForFinished(5000)) running_->kill();
                    running_->waitForFinished(5000);
                    return "end the window manager";
                }
                const QString manager = managers[pick(2) * 2];  // IceWM or openbox
                QProcess* old = running_;
                running_ = running_ == &manager_ ? &replacement_ : &manager_;
                startManager(*running_, manager, {"--replace"}, settingsFor(manager));
                runningName_ = manager;
                old->waitForFinished(10000);
                awaitManager(manager);
                return "replace with " + manager.toStdString();
            }
            case 1: {
                const QSize sizes[] = {{1, 1},      {100, 100},     {600, 600},    {1966, 300},
                                       {1278, 498}, {10000, 10000}, {32767, 32767}};
                const QSize size = sizes[pick(7)];
                askSize(size);
                return "ask " + std::to_string(size.width()) + " x " +
                       std::to_string(size.height());
            }
            case 2:
                if (!managed()) return "nothing";
                askState(2, "_NET_WM_STATE_FULLSCREEN");
                return "toggle fullscreen";
            default:
                if (!managed()) return "nothing";
                askState(2, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
                return "toggle maximized";
        }
    }

    QProcess* running_ = nullptr;
    QString runningName_;
};

TEST_F(RandomDesktop, NoMixOfDragsAndDesktopChangesStrandsABlockOrKeepsAForeignSize) {
    const auto stream = tavrolin::testing::RandomStream::fromEnvironment(8);
    std::cout << "desktop stream: " << stream.replayHint() << std::endl;
    ASSERT_TRUE(files_.isValid());
    startGame();
    ASSERT_FALSE(HasFatalFailure());
    std::mt19937_64 random(stream.seed);
    auto pick = [&](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    std::ostringstream steps;
    for (std::size_t step = 0; step < stream.events; ++step) {
        if (pick(2) == 0) {
            steps << step << ": " << desktopStep(random) << "\n";
        } else {
            const QPoint corner = clientArea().topLeft();
            const QPoint from = corner + RunningGame::cellCentre(pick(4), pick(5));
            const QPoint to = from + QPoint(pick(201) - 100, pick(201) - 100);
            pointer({"mousedown", "1"}, from);
            pointer({}, from + (to - from) / 2);
            pointer({}, to);
            std::string during = pick(3) == 0 ? desktopStep(random) : std::string("nothing");
            const bool off = pick(2) == 0;
            pointer({"mouseup", "1"}, off ? QPoint(2, 2) : to);
            steps << step << ": drag by " << (to - from).x() << ", " << (to - from).y() << ", "
                  << during << " meanwhile, released " << (off ? "off the window" : "there")
                  << "\n";
        }
        ASSERT_FALSE(HasFatalFailure()) << steps.str();
        const bool settled = waitUntil([&] {
            return (stretched() || clientArea().size() == WindowSize) && onTheGrid(shot());
        });
        ASSERT_TRUE(settled) << stream.replayHint() << ": after\n"
                             << steps.str() << "the window is " << clientArea().width() << " x "
                             << clientArea().height() << (stretched() ? ", stretched" : "")
                             << (onTheGrid(shot()) ? "" : ", a block off the grid");
        ASSERT_TRUE(game_->running()) << steps.str();
    }
    std::cout << steps.str();
}

}  // namespace

}  // namespace tavrolin
