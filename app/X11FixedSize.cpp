#include "X11FixedSize.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace tavrolin {

namespace {

// The Motif hints' fields and bits, as window managers read them.
enum : std::uint32_t {
    HintsFunctions = 1u << 0,
    HintsDecorations = 1u << 1,
    FunctionAll = 1u << 0,
    FunctionResize = 1u << 1,
    FunctionMaximize = 1u << 4,
    DecorationAll = 1u << 0,
    DecorationResizeHandle = 1u << 2,
    DecorationMaximize = 1u << 6,
};
using MotifHints = std::array<std::uint32_t, 5>;  // flags, functions, decorations, input, status

bool fixedSize(const QWindow& window) {
    const Qt::WindowType type = window.type();
    return (type == Qt::Window || type == Qt::Dialog) &&
           window.minimumSize() == window.maximumSize();
}

bool fixedSize(const QWidget& widget) {
    return widget.isWindow() && widget.minimumSize() == widget.maximumSize();
}

// The window's own size in the server's pixels.
QSize ownSize(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    return QSize(qRound(widget.minimumWidth() * ratio), qRound(widget.minimumHeight() * ratio));
}

QSize serverSize(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    return QSize(qRound(widget.width() * ratio), qRound(widget.height() * ratio));
}

// The fixed-size top-level widget of a window on the server, or none.
QWidget* fixedSizeWidget(xcb_window_t window) {
    QWidget* widget = QWidget::find(window);
    return widget != nullptr && fixedSize(*widget) ? widget : nullptr;
}

// A window's property as 32-bit values; empty where it has none.
QList<std::uint32_t> values32(xcb_connection_t* connection, xcb_window_t window,
                              xcb_atom_t property, xcb_atom_t type, std::uint32_t most) {
    QList<std::uint32_t> values;
    const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, most);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values = QList<std::uint32_t>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

}  // namespace

X11FixedSize::X11FixedSize(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11FixedSize::eventFilter(QObject* watched, QEvent* event) {
    if (QWindow* created = x11::createdWindow(watched, event)) {
        // Qt has written its hints when it made the window; the window
        // manager reads them when the window is first shown.
        if (fixedSize(*created)) writeMotifHints(*created);
        windowManager();
        return false;
    }
    if ((event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) &&
        watched->isWidgetType() && fixedSize(*static_cast<QWidget*>(watched)) &&
        x11::connection() != nullptr) {
        auto& widget = *static_cast<QWidget*>(watched);
        // In a new state, a size forced later is a new one.
        if (event->type() == QEvent::WindowStateChange)
            turns_.remove(static_cast<xcb_window_t>(widget.internalWinId()));
        if (widget.size() != widget.minimumSize()) settleLater(widget);
    }
    return false;
}

bool X11FixedSize::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    switch (generic->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            return !configured(configure->window, QSize(configure->width, configure->height));
        }
        case XCB_REPARENT_NOTIFY:
            // Framed by a window manager that has just started, or left by
            // one that ends.
            if (fixedSizeWidget(static_cast<const xcb_reparent_notify_event_t*>(message)->window)) {
                windowManager();
            }
            return false;
        case XCB_DESTROY_NOTIFY:
            if (windowManager_ != XCB_WINDOW_NONE &&
                static_cast<const xcb_destroy_notify_event_t*>(message)->window == windowManager_) {
                windowManager_ = XCB_WINDOW_NONE;
                windowManagerEnded();
            }
            return false;
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            if (notify->state != XCB_PROPERTY_NEW_VALUE ||
                notify->atom != atoms_("_MOTIF_WM_HINTS")) {
                return false;
            }
            // Qt writes its hints again whenever the window's flags change.
            const QWindowList windows = QGuiApplication::topLevelWindows();
            const auto found = std::find_if(windows.begin(), windows.end(), [&](QWindow* window) {
                return window->handle() != nullptr && window->winId() == notify->window;
            });
            if (found != windows.end() && fixedSize(**found)) writeMotifHints(**found);
            return false;
        }
        default: return false;
    }
}

bool X11FixedSize::configured(xcb_window_t window, QSize size) {
    QWidget* widget = fixedSizeWidget(window);
    if (widget == nullptr || !widget->isVisible()) return true;
    if (size == ownSize(*widget)) {
        // Granted: a size forced later is a new one. Qt reports no resize
        // for it when the window has asked for that size.
        turns_.remove(window);
        return true;
    }
    // Qt holds the window stretched: whether it still is, the state that may
    // come after this size tells (settleLater).
    if ((widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        windowManager() != XCB_WINDOW_NONE) {
        return true;
    }
    // Turned back before Qt lays out and paints at a size it will not keep.
    return !turnBack(*widget, size);
}

void X11FixedSize::writeMotifHints(QWindow& window) {
    xcb_connection_t* connection = x11::connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t motif = atoms_("_MOTIF_WM_HINTS");
    const QList<std::uint32_t> hints = values32(connection, id, motif, motif, 5);
    // Without hints, or with "all but the listed ones", the window manager
    // decides alone, as for a window without a frame.
    if (hints.size() != 5) return;
    MotifHints fixed;
    std::copy(hints.begin(), hints.end(), fixed.begin());
    if ((fixed[0] & HintsFunctions) != 0 && (fixed[1] & FunctionAll) == 0) {
        fixed[1] &= ~(FunctionResize | FunctionMaximize);
    }
    if ((fixed[0] & HintsDecorations) != 0 && (fixed[2] & DecorationAll) == 0) {
        fixed[2] &= ~(DecorationResizeHandle | DecorationMaximize);
    }
    if (std::equal(fixed.begin(), fixed.end(), hints.begin())) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                        static_cast<std::uint32_t>(fixed.size()), fixed.data());
    xcb_flush(connection);
}

void X11FixedSize::settleLater(QWidget& widget) {
    QMetaObject::invokeMethod(
        this,
        [this, target = QPointer<QWidget>(&widget)] {
            if (target != nullptr && fixedSize(*target) && target->isVisible() &&
                target->size() != target->minimumSize()) {
                turnBack(*target, serverSize(*target));
            }
        },
        Qt::QueuedConnection);
}

bool X11FixedSize::turnBack(QWidget& widget, QSize forced) {
    if (widget.windowState() & Qt::WindowMinimized) return false;
    const auto id = static_cast<xcb_window_t>(widget.internalWinId());
    if (stretchedOnServer(id)) return false;
    // A window manager that answers the turned-back size with its own again
    // and again keeps it: asking on would never end.
    Turns& turns = turns_[id];
    if (turns.sinceGranted >= MostTurnsBack) {
        if (!turns.gaveWay) {
            qCInfo(x11::log) << "The window manager keeps the window at" << forced << "after"
                             << MostTurnsBack << "requests for its own size";
        }
        turns.gaveWay = true;
        if (!turns.retrying) {
            turns.retrying = true;
            QTimer::singleShot(
                turns.retryMs, this, [this, id, target = QPointer<QWidget>(&widget)] {
                    const auto found = turns_.find(id);
                    if (found == turns_.end()) return;  // granted meanwhile
                    found->retrying = false;
                    found->sinceGranted = 0;
                    found->retryMs = std::min(found->retryMs * 2, LastRetryMs);
                    if (target != nullptr && fixedSize(*target) && target->isVisible() &&
                        target->size() != target->minimumSize()) {
                        turnBack(*target, serverSize(*target));
                    }
                });
        }
        return false;
    }
    ++turns.sinceGranted;
    const QSize own = ownSize(widget);
    xcb_connection_t* connection = x11::connection();
    const std::uint32_t size[] = {static_cast<std::uint32_t>(own.width()),
                                  static_cast<std::uint32_t>(own.height())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
    return true;
}

bool X11FixedSize::stretchedOnServer(xcb_window_t window) {
    // Without a window manager, no one keeps the state: what a window
    // manager that has gone left there is stale.
    if (windowManager() == XCB_WINDOW_NONE) return false;
    // The window manager may announce the state after the size it brings, so
    // what Qt has seen so far is not yet the whole truth.
    const std::array<xcb_atom_t, 3> stretching{atoms_("_NET_WM_STATE_MAXIMIZED_VERT"),
                                               atoms_("_NET_WM_STATE_MAXIMIZED_HORZ"),
                                               atoms_("_NET_WM_STATE_FULLSCREEN")};
    const QList<std::uint32_t> states =
        values32(x11::connection(), window, atoms_("_NET_WM_STATE"), XCB_ATOM_ATOM, 64);
    return std::any_of(states.begin(), states.end(), [&](std::uint32_t state) {
        return std::find(stretching.begin(), stretching.end(), state) != stretching.end();
    });
}

xcb_window_t X11FixedSize::windowManager() {
    if (windowManager_ != XCB_WINDOW_NONE) return windowManager_;
    // A running window manager names a window of its own on the root, which
    // names itself too; a name left by one that has gone names nothing.
    xcb_connection_t* connection = x11::connection();
    const xcb_atom_t check = atoms_("_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QList<std::uint32_t> named = values32(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named.size() != 1 || values32(connection, named[0], check, XCB_ATOM_WINDOW, 1) != named) {
        return XCB_WINDOW_NONE;
    }
    // Its window goes when it ends.
    const std::uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    const auto cookie =
        xcb_change_window_attributes_checked(connection, named[0], XCB_CW_EVENT_MASK, events);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return XCB_WINDOW_NONE;
    }
    windowManager_ = named[0];
    return windowManager_;
}

void X11FixedSize::windowManagerEnded() {
    // Another may have taken over already.
    if (windowManager() != XCB_WINDOW_NONE) return;
    xcb_connection_t* connection = x11::connection();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!fixedSize(*widget) || !widget->isVisible() || widget->internalWinId() == 0) continue;
        const auto id = static_cast<xcb_window_t>(widget->internalWinId());
        // The state the window manager kept is no longer the window's: Qt
        // reads the window as normal once the property has gone.
        xcb_delete_property(connection, id, atoms_("_NET_WM_STATE"));
        turns_.remove(id);
        // The server's size, not Qt's: a size turned back before Qt heard of
        // it may never have been granted.
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
        if (geometry == nullptr) continue;
        const QSize size(geometry->width, geometry->height);
        std::free(geometry);
        if (size != ownSize(*widget)) turnBack(*widget, size);
    }
    xcb_flush(connection);
}

}  // namespace tavrolin
