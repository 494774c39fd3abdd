#include "WaylandToplevel.h"

#include "CompositorTitleBars.h"
#include "TitledFrame.h"

#include <qpa/qplatformnativeinterface.h>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <wayland-client.h>

#include <cstdint>

namespace tavrolin {

namespace {

Q_LOGGING_CATEGORY(toplevelLog, "tavrolin.wayland.toplevel")

// xdg_toplevel's requests, by their number in xdg-shell.
constexpr std::uint32_t SetMaxSize = 7;
constexpr std::uint32_t SetMinSize = 8;

}  // namespace

WaylandToplevel::WaylandToplevel(TitledFrame& frame, CompositorTitleBars& titleBars,
                                 QObject* parent)
    : QObject(parent), frame_(frame), titleBars_(titleBars) {}

bool WaylandToplevel::eventFilter(QObject* watched, QEvent* event) {
    // Qt ends the toplevel when the window closes; its decoration goes first.
    if (event->type() == QEvent::Close && watched == &frame_) {
        titleBars_.forget();
        toplevel_ = nullptr;
        return false;
    }
    // Qt's first frame of a toplevel follows its first expose.
    if (event->type() != QEvent::Expose || watched != frame_.windowHandle()) return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* toplevel = native != nullptr
                         ? native->nativeResourceForWindow("xdg_toplevel", frame_.windowHandle())
                         : nullptr;
    if (toplevel == nullptr) {
        if (toplevel_ == nullptr &&
            QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            qCWarning(toplevelLog) << "no xdg toplevel: the compositor is told neither the fixed "
                                      "size nor the wish for its title bar";
        }
        return false;
    }
    if (toplevel == toplevel_) return false;
    toplevel_ = toplevel;
    titleBars_.decorate(toplevel);
    stateFixedSize();
    return false;
}

void WaylandToplevel::stateFixedSize() {
    if (toplevel_ == nullptr) return;
    auto* proxy = static_cast<wl_proxy*>(toplevel_);
    const QSize own = frame_.normalSize();
    for (std::uint32_t request : {SetMinSize, SetMaxSize}) {
        wl_proxy_marshal_flags(proxy, request, nullptr, wl_proxy_get_version(proxy), 0, own.width(),
                               own.height());
    }
}

}  // namespace tavrolin
