#include "CompositorTitleBars.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <wayland-client.h>

#include <cstring>

namespace tavrolin {

namespace {

// Its answers are told only where asked for (QT_LOGGING_RULES).
Q_LOGGING_CATEGORY(titleBarsLog, "tavrolin.wayland.titlebars", QtWarningMsg)

// xdg-decoration's two interfaces, as its protocol states them; the toplevel
// they refer to is Qt's, whose interface the game need not name.
const wl_interface* noTypes[] = {nullptr, nullptr};
extern const wl_interface toplevelDecoration;
const wl_interface* getTypes[] = {&toplevelDecoration, nullptr};
const wl_message managerRequests[] = {
    {"destroy", "", noTypes},
    {"get_toplevel_decoration", "no", getTypes},
};
const wl_interface decorationManager = {
    "zxdg_decoration_manager_v1", 1, 2, managerRequests, 0, nullptr};
const wl_message decorationRequests[] = {
    {"destroy", "", noTypes},
    {"set_mode", "u", noTypes},
    {"unset_mode", "", noTypes},
};
const wl_message decorationEvents[] = {
    {"configure", "u", noTypes},
};
const wl_interface toplevelDecoration = {
    "zxdg_toplevel_decoration_v1", 1, 3, decorationRequests, 1, decorationEvents};

constexpr std::uint32_t ManagerDestroy = 0;
constexpr std::uint32_t GetToplevelDecoration = 1;
constexpr std::uint32_t DecorationDestroy = 0;
constexpr std::uint32_t SetMode = 1;
constexpr std::uint32_t ServerSide = 2;

struct Search {
    wl_registry* registry;
    wl_proxy* manager = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    if (std::strcmp(interface, decorationManager.name) != 0) return;
    static_cast<Search*>(data)->manager =
        static_cast<wl_proxy*>(wl_registry_bind(registry, name, &decorationManager, 1));
}

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{global, globalRemoved};

using Configure = void (*)(void*, wl_proxy*, std::uint32_t);

}  // namespace

CompositorTitleBars::CompositorTitleBars(QObject* parent) : QObject(parent) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native != nullptr
            ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
            : nullptr;
    if (display == nullptr) return;
    // A queue of its own, so that the round trip dispatches none of Qt's
    // events.
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    Search search{wl_display_get_registry(wrapper)};
    wl_registry_add_listener(search.registry, &registryListener, &search);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(search.registry);
    wl_proxy_wrapper_destroy(wrapper);
    manager_ = search.manager;
    // The decorations it makes deliver their answers among Qt's events.
    if (manager_ != nullptr) wl_proxy_set_queue(manager_, nullptr);
    wl_event_queue_destroy(queue);
}

CompositorTitleBars::~CompositorTitleBars() {
    forget();
    if (manager_ != nullptr)
        wl_proxy_marshal_flags(manager_, ManagerDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
}

void CompositorTitleBars::decorate(void* toplevel) {
    if (manager_ == nullptr || toplevel == toplevel_) return;
    forget();
    toplevel_ = toplevel;
    decoration_ = wl_proxy_marshal_flags(manager_, GetToplevelDecoration, &toplevelDecoration, 1, 0,
                                         nullptr, static_cast<wl_proxy*>(toplevel));
    static const Configure listener[] = {&CompositorTitleBars::configured};
    wl_proxy_add_listener(
        decoration_, reinterpret_cast<void (**)(void)>(const_cast<Configure*>(listener)), this);
    wl_proxy_marshal_flags(decoration_, SetMode, nullptr, 1, 0, ServerSide);
}

void CompositorTitleBars::forget() {
    if (decoration_ != nullptr) {
        wl_proxy_marshal_flags(decoration_, DecorationDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    }
    decoration_ = nullptr;
    toplevel_ = nullptr;
}

void CompositorTitleBars::configured(void* data, wl_proxy*, std::uint32_t mode) {
    auto* self = static_cast<CompositorTitleBars*>(data);
    qCDebug(titleBarsLog) << "the compositor draws the title bar:" << (mode == ServerSide);
    // Outside Qt's reading of the connection.
    QMetaObject::invokeMethod(
        self, [self, mode] { emit self->answered(mode == ServerSide); }, Qt::QueuedConnection);
}

}  // namespace tavrolin
