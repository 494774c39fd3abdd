/*
 * Turns three kinds of raw xcb event into the pointerLost signal when they concern a top-level
 * widget. The filter is registered only where an X connection exists, so elsewhere nothing is
 * emitted. Each event goes on to Qt, since the filter returns false on all paths.
 */
#include "X11PointerLoss.h"

#include "X11Server.h"

#include <QCoreApplication>
#include <QWidget>

namespace tavrolin {

namespace {

// A native child widget is found too, but isWindow() rules it out.
bool ours(xcb_window_t window) {
    const QWidget* widget = QWidget::find(window);
    return widget != nullptr && widget->isWindow();
}

}  // namespace

X11PointerLoss::X11PointerLoss(QObject* parent) : QObject(parent) {
    if (x11::connection() != nullptr) QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11PointerLoss::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events another client sent; masked off, those count like the server's own.
    switch (generic->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY:
            if (ours(static_cast<const xcb_unmap_notify_event_t*>(message)->window))
                emit pointerLost();
            break;
        case XCB_REPARENT_NOTIFY:
            if (ours(static_cast<const xcb_reparent_notify_event_t*>(message)->window)) {
                emit pointerLost();
            }
            break;
        case XCB_LEAVE_NOTIFY: {
            // Leaving by the program's own moves is mode normal, also while
            // the press holds the pointer.
            const auto* leave = static_cast<const xcb_leave_notify_event_t*>(message);
            if (leave->mode == XCB_NOTIFY_MODE_GRAB && ours(leave->event)) emit pointerLost();
            break;
        }
        default: break;
    }
    return false;
}

}  // namespace tavrolin
