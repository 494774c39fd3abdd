/*
 * Runs the program as a child process and drives it as a user at an X11 display would. Pointer
 * input and the window search go through the xdotool command, geometry, window class and the close
 * request through xcb, and pictures through Qt's screen grab. The constructor finds the window and
 * its place on the screen; the other methods rely on the windowId_ and clientArea_ it leaves
 * behind. Positions passed to the pointer methods are relative to the client area, as are the
 * pixels of a shot.
 */
#include "RunningGame.h"

#include "Patience.h"
#include "ScreenReading.h"
#include "X11Atom.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QRectF>
#include <QScreen>
#include <QThread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tavrolin {

// Waits in three stages, for the process, its window and the first paint, each with its own time
// limit. If the process does not start or no window is found, it returns with windowId_ still 0.
RunningGame::RunningGame(const QStringList& environment, const QStringList& arguments,
                         StandardError errors) {
    // With Read, only standard output is passed on and standard error is kept for standardError();
    // otherwise both go straight through. The read channel set next makes waitForReadyRead wake on
    // standard error.
    program_.setProcessChannelMode(errors == StandardError::Read ? QProcess::ForwardedOutputChannel
                                                                 : QProcess::ForwardedChannels);
    program_.setReadChannel(QProcess::StandardError);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment) {
        // Splits at the first equals sign only, so "A=b=c" sets A to "b=c". An entry replaces a
        // variable of that name inherited from the test.
        variables.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    program_.setProcessEnvironment(variables);
    program_.start(QStringLiteral(TAVROLIN_PROGRAM), arguments);
    if (!program_.waitForStarted(PatienceMs)) return;

    // xdotool gives up on an X error, as when a window manager destroys a
    // window of its own while the search walks the tree: it searches again.
    QDeadlineTimer searching(PatienceMs);
    while (windowId_ == 0 && !searching.hasExpired() && program_.state() == QProcess::Running) {
        const QString found =
            xdotool({"search", "--sync", "--onlyvisible", "--pid",
                     QString::number(program_.processId()), "--name", "^Slide the blocks :\\)$"});
        // Takes the first window if several are listed. Empty output converts to 0, which keeps
        // the loop searching.
        windowId_ = found.section('\n', 0, 0).trimmed().toULong();
    }
    if (windowId_ == 0) return;

    // The first paint may come a little after the window is mapped, and a
    // window manager may still be placing it in its frame: the place is read
    // again for each shot. Qt's scale factor multiplies every window pixel.
    QDeadlineTimer painted(PatienceMs);
    do {
        readClientArea();
        // A client area 880 wide against a layout 440 wide gives scale 2. The marker is sampled
        // there because it is green from the start, so green means the window has been painted.
        const double scale = clientArea_.width() / double(WindowSize.width());
        const QPoint marker = (QRectF(UpperLeftMarker).center() * scale).toPoint();
        if (shot().pixelColor(marker) == QColor(0, 255, 0)) break;
        QThread::msleep(20);
    } while (!painted.hasExpired());
}

// Window geometry is relative to the parent, which may be a window manager's frame, so the
// position comes from translating the window's origin to the root. If either reply is missing,
// clientArea_ keeps its old value. The replies belong to the caller and are freed here; a failed
// connection must be disconnected too.
void RunningGame::readClientArea() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const auto window = static_cast<xcb_window_t>(windowId_);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
        if (geometry != nullptr && place != nullptr) {
            clientArea_ = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        }
        free(geometry);
        free(place);
    }
    xcb_disconnect(connection);
}

RunningGame::~RunningGame() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(5000);
    }
    // Text that was captured rather than forwarded would otherwise be missing from the test's
    // output.
    std::fputs(qPrintable(standardError()), stderr);
}

QString RunningGame::standardError() {
    // Reading drains the process's buffer, so the text is gathered here and each call returns
    // everything so far.
    standardError_ += QString::fromLocal8Bit(program_.readAllStandardError());
    return standardError_;
}

// Searches all the text gathered, so output from before the call counts. The loop's condition
// reads once more before it looks at the deadline, so the final check is up to date.
bool RunningGame::waitForStandardError(const QString& text, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!standardError().contains(text) && !deadline.hasExpired()) {
        program_.waitForReadyRead(50);
    }
    return standardError_.contains(text);
}

// Throws if the tool does not finish in time. Its exit code is not examined: a failed run just
// returns whatever it printed.
QString RunningGame::xdotool(const QStringList& arguments) const {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(PatienceMs)) {
        tool.kill();
        tool.waitForFinished();
        throw std::runtime_error("xdotool did not finish: " + arguments.join(' ').toStdString());
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QString RunningGame::windowName() const {
    return xdotool({"getwindowname", QString::number(windowId_)}).trimmed();
}

QByteArray RunningGame::windowClass() const {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QByteArray value;
    if (xcb_connection_has_error(connection) == 0) {
        // The length is counted in 32-bit units, so 256 allows 1024 bytes. WM_CLASS holds two
        // null-terminated strings, and the explicit size below keeps the nulls in the result.
        const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(windowId_),
                                             XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
            free(reply);
        }
    }
    xcb_disconnect(connection);
    return value;
}

// Column 2, row 0 gives (8 + 176 + 40, 8 + 40), or (224, 48) on the board.
QPoint RunningGame::cellCentre(int column, int row) {
    return onBoard(8 + 88 * column + 40, 8 + 88 * row + 40);
}

// Only builds the arguments, so that callers can append a button action and have xdotool do both
// in one run.
QStringList RunningGame::pointerTo(QPoint at) const {
    return {"mousemove", "--sync", QString::number(clientArea_.x() + at.x()),
            QString::number(clientArea_.y() + at.y())};
}

void RunningGame::press(QPoint at) {
    xdotool(pointerTo(at) << "mousedown"
                          << "1");
}

void RunningGame::moveTo(QPoint at) { xdotool(pointerTo(at)); }

void RunningGame::release() { xdotool({"mouseup", "1"}); }

// The steps between give the program real motion to follow; the last goes to the exact end point,
// so rounding of the thirds does not matter.
void RunningGame::drag(QPoint from, QPoint to) {
    press(from);
    moveTo(from + (to - from) / 3);
    moveTo(from + (to - from) * 2 / 3);
    moveTo(to);
    release();
}

void RunningGame::doubleClick(QPoint at) {
    xdotool(pointerTo(at) << "click"
                          << "--repeat"
                          << "2"
                          << "--delay"
                          << "60"
                          << "1");
}

// Grabs a region of the whole screen at the place last read, so the window must not have moved
// since, and whatever covers it is in the picture. The fixed format lets shots be compared
// directly.
QImage RunningGame::shot() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen
        ->grabWindow(0, clientArea_.x(), clientArea_.y(), clientArea_.width(), clientArea_.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage RunningGame::waitFor(const std::function<bool(const QImage&)>& test, int timeoutMs) const {
    return waitForShot([this] { return shot(); }, test, timeoutMs, 20);
}

// Asks the program to close itself, so its own shutdown runs, and returns its exit code. Without a
// connection, after a timeout or after a crash it returns -1, which a caller expecting 0 sees as a
// failure.
int RunningGame::closeWindow() {
    // WM_DELETE_WINDOW, as a window manager sends it for the close button.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return -1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(windowId_);
    message.type = atomNamed(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atomNamed(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // A round trip, so the server has handled the message before we hang up.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);

    if (!program_.waitForFinished(PatienceMs)) {
        ADD_FAILURE() << "the program did not end after its window was closed";
        return -1;
    }
    // Checked first, because an exit code means nothing after a crash.
    if (program_.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program crashed on closing";
        return -1;
    }
    return program_.exitCode();
}

}  // namespace tavrolin
