// The real program under weston, its maximize and fullscreen keys pressed in
// every order: after each press the window's geometry is what xdg-shell asks
// of it for the compositor's last configure, read from the protocol itself
// (WAYLAND_DEBUG on the game).
#include "BoardPicture.h"
#include "Patience.h"
#include "ScreenReading.h"
#include "WestonSession.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace tavrolin {

namespace {

// The window with the game's own title bar above its 440 x 498.
const QSize OwnSize(440, 528);
// Linux key code of the key pressed to know weston has handled the keys
// before it.
constexpr int BarrierKey = 29;  // left Ctrl

// What the game's protocol log says of its toplevel so far.
struct Toplevel {
    QSize configured;  // the last configure's size; 0 x 0 leaves it to the window
    int states = -1;   // of maximized and fullscreen in it; -1 before any
    bool activated = false;
    int configures = 0;
    bool acked = false;      // the last configure acknowledged
    bool committed = false;  // and a commit of the window after that
    QSize geometry;          // the last window geometry set
    int barrierReleases = 0;
    bool protocolError = false;

    // What xdg-shell asks of the window for that configure: the configured
    // size while maximized or fullscreen, its own where the size is left to
    // it or neither state holds.
    QSize wanted() const { return states > 0 && !configured.isEmpty() ? configured : OwnSize; }
    bool settled() const { return acked && committed && geometry == wanted(); }
};

// Reads the game's protocol log line by line as it comes. libwayland names
// objects interface@id, from 1.22 interface#id.
class LogReader {
public:
    const Toplevel& toplevel() const { return top_; }

    void read(const QByteArray& more) {
        pending_ += more;
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            line(QString::fromLatin1(pending_.left(end)));
            pending_.remove(0, end + 1);
        }
    }

private:
    void line(const QString& line) {
        static const QRegularExpression getXdgSurface(QStringLiteral(
            R"(get_xdg_surface\(new id xdg_surface[@#](\d+), wl_surface[@#](\d+)\))"));
        static const QRegularExpression configure(QStringLiteral(
            R"(xdg_toplevel[@#]\d+\.configure\((-?\d+), (-?\d+), array\[(\d+)\]\))"));
        static const QRegularExpression serial(
            QStringLiteral(R"(xdg_surface[@#](\d+)\.configure\((\d+)\))"));
        static const QRegularExpression ack(
            QStringLiteral(R"(xdg_surface[@#](\d+)\.ack_configure\((\d+)\))"));
        static const QRegularExpression geometry(QStringLiteral(
            R"(xdg_surface[@#](\d+)\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\))"));
        static const QRegularExpression commit(
            QStringLiteral(R"(-> wl_surface[@#](\d+)\.commit\(\))"));
        static const QRegularExpression key(
            QStringLiteral(R"(wl_keyboard[@#]\d+\.key\(\d+, \d+, (\d+), (\d+)\))"));

        QRegularExpressionMatch m;
        if ((m = getXdgSurface.match(line)).hasMatch() && xdgSurface_.isEmpty()) {
            xdgSurface_ = m.captured(1);
            surface_ = m.captured(2);
        } else if ((m = configure.match(line)).hasMatch()) {
            top_.configured = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            // States are 32-bit words; weston keeps the only window activated.
            const int words = m.captured(3).toInt() / 4;
            top_.activated = words > 0;
            top_.states = words > 0 ? words - 1 : 0;
            ++top_.configures;
            top_.acked = top_.committed = false;
        } else if ((m = serial.match(line)).hasMatch() && m.captured(1) == xdgSurface_ &&
                   !line.contains(QLatin1String("->"))) {
            pendingSerial_ = m.captured(2);
        } else if ((m = ack.match(line)).hasMatch() && m.captured(1) == xdgSurface_) {
            top_.acked = m.captured(2) == pendingSerial_;
        } else if ((m = geometry.match(line)).hasMatch() && m.captured(1) == xdgSurface_) {
            top_.geometry = QSize(m.captured(2).toInt(), m.captured(3).toInt());
        } else if ((m = commit.match(line)).hasMatch() && m.captured(1) == surface_) {
            top_.committed = top_.committed || top_.acked;
        } else if ((m = key.match(line)).hasMatch()) {
            if (m.captured(1).toInt() == BarrierKey && m.captured(2) == QLatin1String("0")) {
                ++top_.barrierReleases;
            }
        } else if (line.contains(QLatin1String("wl_display@1.error(")) ||
                   line.contains(QLatin1String("wl_display#1.error("))) {
            top_.protocolError = true;
        }
    }

    Toplevel top_;
    QByteArray pending_;
    QString xdgSurface_, surface_, pendingSerial_;
};

void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(PatienceMs);
}

const char* const Maximize = "super+shift+m";
const char* const Fullscreen = "super+shift+f";

// One weston, on an output of the given size, for all of a test's presses;
// the game is started again only after it has ended.
class WestonStates : public ::testing::Test {
protected:
    void startWeston(QSize output) {
        ASSERT_NO_FATAL_FAILURE(weston_.start(output));
        environment_ = weston_.clientEnvironment();
        // weston's keys go to its X window, which has the X server's focus
        // while the pointer is over it.
        xdotool({"mousemove", "--sync", QString::number(output.width() / 2),
                 QString::number(output.height() / 2)});
    }

    void TearDown() override { stopGame(); }

    void startGame() {
        stopGame();
        log_.clear();
        reader_ = LogReader();
        game_.setEnvironment(environment_);
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.start(QStringLiteral(TAVROLIN_PROGRAM), {});
        ASSERT_TRUE(game_.waitForStarted(PatienceMs));
        ASSERT_TRUE(waitUntil([](const Toplevel& top) { return top.activated && top.settled(); }))
            << "the window was not shown at its own size with the keyboard";
    }

    void stopGame() {
        if (game_.state() == QProcess::NotRunning) return;
        game_.kill();
        game_.waitForFinished(5000);
    }

    Toplevel now() {
        const QByteArray more = game_.readAll();
        // The end of the log, for a report of how the game ended.
        log_ = (log_ + more).right(2000);
        reader_.read(more);
        return reader_.toplevel();
    }

    bool waitUntil(const std::function<bool(const Toplevel&)>& test) {
        QDeadlineTimer deadline(PatienceMs);
        for (Toplevel top = now(); !deadline.hasExpired(); top = now()) {
            if (test(top)) return true;
            if (game_.state() != QProcess::Running || top.protocolError) return false;
            game_.waitForReadyRead(50);
        }
        return false;
    }

    // Presses a weston key and waits until weston has handled it: two
    // presses of a key that does nothing, each seen by the game after the
    // one before. weston sends the configure a key asks for when it has
    // handled that key's input, so before the second of these.
    void press(const char* keys) {
        xdotool({"key", keys});
        for (int barrier = 0; barrier < 2; ++barrier) {
            const int seen = now().barrierReleases;
            xdotool({"key", "ctrl"});
            if (!waitUntil([&](const Toplevel& top) { return top.barrierReleases > seen; })) return;
        }
    }

    // Where the last press has left the game: running, and once the
    // configure is acknowledged, at the size it asks for.
    ::testing::AssertionResult takesTheConfiguredSize() {
        waitUntil([](const Toplevel& top) { return top.settled(); });
        const Toplevel top = now();
        if (top.protocolError || game_.state() != QProcess::Running) {
            QByteArray tail = log_.right(400);
            return ::testing::AssertionFailure() << "the game ended: " << tail.toStdString();
        }
        if (!top.settled()) {
            return ::testing::AssertionFailure()
                   << "configured " << top.configured.width() << " x " << top.configured.height()
                   << " with " << top.states << " of maximized and fullscreen; the window is "
                   << top.geometry.width() << " x " << top.geometry.height();
        }
        return ::testing::AssertionSuccess();
    }

    // Every order of four presses of the two keys; the orders of fewer are
    // their beginnings, checked after each press. Between orders the keys
    // bring the window back out of both states. Where the output is larger
    // than the window, a shot shows the board whole in every state.
    void everyOrderOn(QSize output) {
        ASSERT_NO_FATAL_FAILURE(startWeston(output));
        ASSERT_NO_FATAL_FAILURE(startGame());
        const bool roomy = output.width() > OwnSize.width() && output.height() > OwnSize.height();
        for (int order = 0; order < 16; ++order) {
            std::string name;
            for (int i = 3; i >= 0; --i) name += (order >> i & 1) ? 'F' : 'M';
            for (std::size_t i = 0; i < name.size(); ++i) {
                press(name[i] == 'F' ? Fullscreen : Maximize);
                const ::testing::AssertionResult whole = takesTheConfiguredSize();
                EXPECT_TRUE(whole) << name << ", after press " << i + 1;
                if (!whole) break;
                if (roomy && now().states > 0) {
                    EXPECT_TRUE(boardWhole()) << name << ", after press " << i + 1;
                }
            }
            if (game_.state() != QProcess::Running || now().protocolError) {
                ASSERT_NO_FATAL_FAILURE(startGame());
                continue;
            }
            for (int step = 0; step < 4 && now().states > 0; ++step) {
                press(step % 2 == 0 ? Fullscreen : Maximize);
                EXPECT_TRUE(takesTheConfiguredSize()) << name << ", leaving its states";
            }
            EXPECT_EQ(now().states, 0) << name << ": still maximized or fullscreen";
            EXPECT_EQ(now().geometry, OwnSize) << name << ": not its own size once out of both";
        }
    }

    // The board as it starts, its blocks and markers, where the form stands.
    static bool boardWhole() {
        const auto whole = [](const QImage& shot) {
            // Fullscreen, the form stands at the output's corner, 0, 0.
            const std::optional<QPoint> form = formOrigin(shot);
            return form &&
                   coveredCells(shot, *form) == coveredCells(tavrolin::testing::StartPicture) &&
                   markerColours(shot, *form) == "LYYY";
        };
        return whole(waitForShot(screenShot, whole, PatienceMs, 50));
    }

    WestonSession weston_;
    QStringList environment_;
    QProcess game_;
    QByteArray log_;
    LogReader reader_;
};

// On an output larger than the window, the board whole in every state.
TEST_F(WestonStates, EveryOrderOfMaximizeAndFullscreenTakesTheConfiguredSizeAndGivesItBack) {
    everyOrderOn(QSize(1024, 768));
}

// On an output smaller than the window no order of the keys ends the game.
TEST_F(WestonStates, EveryOrderOnAnOutputSmallerThanTheWindowTakesTheSizesAndGivesThemBack) {
    everyOrderOn(QSize(400, 400));
}

// An output smaller than the window: maximized and fullscreen take it, and
// the window is its own size again afterwards.
TEST_F(WestonStates, AnOutputSmallerThanTheWindowIsTakenAndTheSizeGivenBack) {
    const QSize output(400, 400);
    ASSERT_NO_FATAL_FAILURE(startWeston(output));
    ASSERT_NO_FATAL_FAILURE(startGame());
    for (const char* keys : {Maximize, Fullscreen}) {
        press(keys);
        ASSERT_TRUE(takesTheConfiguredSize()) << keys;
        const Toplevel during = now();
        EXPECT_EQ(during.states, 1) << keys;
        EXPECT_EQ(during.geometry.width(), output.width()) << keys;
        EXPECT_LE(during.geometry.height(), output.height()) << keys;
        EXPECT_LT(during.geometry.height(), OwnSize.height()) << keys;
        press(keys);
        ASSERT_TRUE(takesTheConfiguredSize()) << keys;
        EXPECT_EQ(now().states, 0) << keys;
        EXPECT_EQ(now().geometry, OwnSize) << keys;
    }
}

}  // namespace

}  // namespace tavrolin
