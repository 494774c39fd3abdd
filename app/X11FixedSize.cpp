#include "X11FixedSize.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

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

// The size a window manager insisted on after it was turned back once.
constexpr char InsistedSize[] = "_tavrolin_insisted_size";

xcb_connection_t* x11Connection() {
    // The offscreen platform answers as X11 too, with no server behind it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

bool fixedSize(const QWindow& window) {
    const Qt::WindowType type = window.type();
    return (type == Qt::Window || type == Qt::Dialog) && window.minimumSize() == window.maximumSize();
}

bool fixedSize(const QWidget& widget) {
    return widget.isWindow() && widget.minimumSize() == widget.maximumSize();
}

}  // namespace

X11FixedSize::X11FixedSize(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

std::uint32_t X11FixedSize::atom(const char* name) {
    const auto known = atoms_.constFind(name);
    if (known != atoms_.constEnd()) return *known;
    xcb_connection_t* connection = x11Connection();
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    if (value != XCB_ATOM_NONE) atoms_.insert(name, value);
    return value;
}

bool X11FixedSize::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::PlatformSurface:
            // Qt has written its hints when it made the window; the window
            // manager reads them when the window is first shown.
            if (watched->isWindowType() &&
                static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                    QPlatformSurfaceEvent::SurfaceCreated &&
                x11Connection() != nullptr && fixedSize(*static_cast<QWindow*>(watched))) {
                writeMotifHints(*static_cast<QWindow*>(watched));
            }
            break;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (watched->isWidgetType() && fixedSize(*static_cast<QWidget*>(watched)) &&
                x11Connection() != nullptr) {
                auto& widget = *static_cast<QWidget*>(watched);
                // In a new state, a size forced later is a new one.
                if (event->type() == QEvent::WindowStateChange) {
                    widget.setProperty(InsistedSize, QVariant());
                }
                if (widget.size() != widget.minimumSize()) settleLater(widget);
            }
            break;
        default:
            break;
    }
    return false;
}

bool X11FixedSize::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    if ((generic->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
        // The window manager has granted the own size: a size it forces
        // later is a new one. Qt reports no resize for it when the window
        // has asked for that size.
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        QWidget* widget = QWidget::find(configure->window);
        if (widget != nullptr && fixedSize(*widget)) {
            const QSize own = widget->minimumSize() * widget->devicePixelRatioF();
            if (QSize(configure->width, configure->height) == own) {
                widget->setProperty(InsistedSize, QVariant());
            }
        }
        return false;
    }
    if ((generic->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->state != XCB_PROPERTY_NEW_VALUE || notify->atom != atom("_MOTIF_WM_HINTS")) {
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

void X11FixedSize::writeMotifHints(QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
    MotifHints hints{};
    const auto cookie = xcb_get_property(connection, 0, id, motif, motif, 0, hints.size());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) return;
    const bool complete = reply->format == 32 && xcb_get_property_value_length(reply) ==
                                                     static_cast<int>(sizeof(hints));
    if (complete) std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof(hints));
    std::free(reply);
    // Without hints, or with "all but the listed ones", the window manager
    // decides alone, as for a window without a frame.
    if (!complete) return;
    MotifHints fixed = hints;
    if ((fixed[0] & HintsFunctions) != 0 && (fixed[1] & FunctionAll) == 0) {
        fixed[1] &= ~(FunctionResize | FunctionMaximize);
    }
    if ((fixed[0] & HintsDecorations) != 0 && (fixed[2] & DecorationAll) == 0) {
        fixed[2] &= ~(DecorationResizeHandle | DecorationMaximize);
    }
    if (fixed == hints) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                        static_cast<std::uint32_t>(fixed.size()), fixed.data());
    xcb_flush(connection);
}

void X11FixedSize::settleLater(QWidget& widget) {
    QMetaObject::invokeMethod(
        this,
        [this, target = QPointer<QWidget>(&widget)] {
            if (target != nullptr && fixedSize(*target)) settle(*target);
        },
        Qt::QueuedConnection);
}

void X11FixedSize::settle(QWidget& widget) {
    const QSize own = widget.minimumSize();
    if (widget.size() == own) return;
    // Asking for a size while Qt holds the window maximized would take that
    // state back.
    if (widget.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    if (maximizedOrFullScreenOnServer(widget)) return;
    // A window manager that answers the turned-back size with its own once
    // more keeps it: asking again would never end.
    if (widget.property(InsistedSize).toSize() == widget.size()) return;
    widget.setProperty(InsistedSize, widget.size());
    widget.resize(own);
}

bool X11FixedSize::maximizedOrFullScreenOnServer(const QWidget& widget) {
    // The window manager may announce the state after the size it brings, so
    // what Qt has seen so far is not yet the whole truth.
    xcb_connection_t* connection = x11Connection();
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(widget.internalWinId()),
                                         atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) return false;
    bool held = false;
    if (reply->format == 32) {
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        const std::array<xcb_atom_t, 3> stretching{atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                    atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
                                                    atom("_NET_WM_STATE_FULLSCREEN")};
        for (int i = 0; i < count; ++i) {
            held = held || std::find(stretching.begin(), stretching.end(), states[i]) !=
                               stretching.end();
        }
    }
    std::free(reply);
    return held;
}
