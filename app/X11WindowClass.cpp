/*
 * Rewrites WM_CLASS when a window's surface is created: it reads the property, keeps the instance
 * part and replaces the class part. If the read fails, a default instance is used and the property
 * is still written.
 */
#include "X11WindowClass.h"

#include "X11Server.h"

#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace tavrolin {

X11WindowClass::X11WindowClass(QByteArray windowClass, QObject* parent)
    : QObject(parent), windowClass_(std::move(windowClass)) {}

bool X11WindowClass::eventFilter(QObject* watched, QEvent* event) {
    QWindow* created = x11::createdWindow(watched, event);
    if (created == nullptr) return false;
    xcb_connection_t* connection = x11::connection();
    const auto window = static_cast<xcb_window_t>(created->winId());

    // Keep the instance part that Qt chose (the program's name, or -name).
    QByteArray instance = QByteArrayLiteral("tavrolin");
    // The length counts 32-bit units, so up to 1024 bytes are read.
    const auto cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
        // Copies the bytes, because value points into the reply freed next.
        const QByteArray current(value, xcb_get_property_value_length(reply));
        std::free(reply);
        const qsizetype end = current.indexOf('\0');
        // Neither a missing null byte (-1) nor an empty instance (0) replaces the default.
        if (end > 0) instance = current.left(end);
    }

    // ICCCM: instance and class, each ended by a null byte.
    const QByteArray value = instance + '\0' + windowClass_ + '\0';
    // With format 8 the length is in bytes, both null bytes included.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()),
                        value.constData());
    return false;
}

}  // namespace tavrolin
