#include "WaylandFixedSize.h"

#include "TitledFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstdint>

namespace {

Q_LOGGING_CATEGORY(fixedSizeLog, "tavrolin.wayland.size")

// xdg_toplevel's requests, by their number in xdg-shell.
constexpr std::uint32_t SetMaxSize = 7;
constexpr std::uint32_t SetMinSize = 8;

}  // namespace

WaylandFixedSize::WaylandFixedSize(TitledFrame& frame, QObject* parent)
    : QObject(parent), frame_(frame) {}

bool WaylandFixedSize::eventFilter(QObject* watched, QEvent* event) {
    // Qt's first frame of a toplevel follows its first expose.
    if (event->type() != QEvent::Expose || watched != frame_.windowHandle()) return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* toplevel = native != nullptr
                         ? native->nativeResourceForWindow("xdg_toplevel", frame_.windowHandle())
                         : nullptr;
    if (toplevel == nullptr) {
        if (toplevel_ == nullptr && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            qCWarning(fixedSizeLog) << "no xdg toplevel: the compositor is not told the fixed size";
        }
        return false;
    }
    if (toplevel == toplevel_) return false;
    toplevel_ = toplevel;
    auto* proxy = static_cast<wl_proxy*>(toplevel);
    const QSize own = frame_.normalSize();
    for (std::uint32_t request : {SetMinSize, SetMaxSize}) {
        wl_proxy_marshal_flags(proxy, request, nullptr, wl_proxy_get_version(proxy), 0,
                               own.width(), own.height());
    }
    return false;
}
