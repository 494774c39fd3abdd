/*
 * Gives the X11 pieces their connection, the moment a window is created, and atoms by name. The
 * other two build on connection(), so off the xcb platform they yield null or XCB_ATOM_NONE,
 * unless Atoms was given its own connection.
 */
#include "X11Server.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace tavrolin {

namespace x11 {

Q_LOGGING_CATEGORY(log, "tavrolin.x11")

xcb_connection_t* connection() {
    // The offscreen platform answers as X11 too, with no server behind it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

QWindow* createdWindow(QObject* watched, QEvent* event) {
    // The order matters: the event type must be known before the cast to QPlatformSurfaceEvent.
    if (event->type() != QEvent::PlatformSurface || !watched->isWindowType() ||
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() !=
            QPlatformSurfaceEvent::SurfaceCreated ||
        connection() == nullptr) {
        return nullptr;
    }
    return static_cast<QWindow*>(watched);
}

xcb_atom_t Atoms::operator()(const char* name) {
    const auto found = known_.constFind(name);
    if (found != known_.constEnd()) return *found;
    xcb_connection_t* server = connection_ != nullptr ? connection_ : connection();
    if (server == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t value = internAtom(server, name);
    // A failed lookup is not kept, so the next call asks the server again.
    if (value != XCB_ATOM_NONE) known_.insert(name, value);
    return value;
}

}  // namespace x11

}  // namespace tavrolin
