#pragma once

#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

class QEvent;
class QObject;
class QWindow;

namespace tavrolin {

// What the program's X11 pieces share: the server's connection, its atoms
// and the moment a window is made on it. Header-only parts serve any
// connection, the tests' own included.
namespace x11 {

// What the X11 pieces say when a work-around gives way: tavrolin.x11.
Q_DECLARE_LOGGING_CATEGORY(log)

// The server's atom of a name, or none when the server cannot tell. One
// round trip; Atoms keeps the answers.
inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

// The program's connection to the X server, or none on other platforms.
xcb_connection_t* connection();

// The window whose surface the event says was just made, or none. Qt has
// written its own properties by then and the window is not yet mapped.
QWindow* createdWindow(QObject* watched, QEvent* event);

// The atoms of one connection, each asked of the server once.
class Atoms {
public:
    explicit Atoms(xcb_connection_t* connection = nullptr) : connection_(connection) {}
    xcb_atom_t operator()(const char* name);

private:
    xcb_connection_t* connection_;
    QHash<QByteArray, xcb_atom_t> known_;
};

}  // namespace x11

}  // namespace tavrolin
