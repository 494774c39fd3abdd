// Starts a program and prints the seconds from its start until it maps a
// window on the X server of DISPLAY, then ends it. Any window manager is left
// out: the probe watches the root window's children being mapped.
// Usage: startup-probe PROGRAM [ARGUMENT...]
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server watches the root before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const double start = now();
    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 1;
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (status != 0) {
        // A program that ends, or never maps a window in ten seconds, fails.
        if (waitpid(program, nullptr, WNOHANG) == program) {
            std::fprintf(stderr, "%s: %s ended without mapping a window\n", argv[0], argv[1]);
            xcb_disconnect(connection);
            return 1;
        }
        if (now() - start > 10) break;
        poll(&server, 1, 100);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped && status != 0) {
                std::printf("%.6f\n", now() - start);
                status = 0;
            }
        }
        if (xcb_connection_has_error(connection) != 0) break;
    }
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(connection);
    return status;
}
