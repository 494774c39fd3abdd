#include "CompositorTitleBars.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener listener{global, globalRemoved};

// Read as the program loads: Qt's connection takes a handed-over socket and
// clears the variable, and any connection made after it would reach another
// compositor, or none.
const bool HandedSocket = std::getenv("WAYLAND_SOCKET") != nullptr;

}  // namespace

bool CompositorTitleBars::offered() {
    if (HandedSocket) return false;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return false;
    bool found = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    if (wl_display_roundtrip(display) < 0) found = false;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}
