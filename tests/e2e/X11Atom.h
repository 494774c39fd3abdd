#pragma once

#include "X11Server.h"

#include <QRect>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace tavrolin {

// The X server's atom of a name, or none when the server cannot tell: as the
// game asks it.
inline xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    return x11::internAtom(connection, name);
}

// Asks the window manager to change a window's _NET_WM_STATE, as a pager
// does: action 0 removes, 1 adds, 2 toggles the one or two states.
inline void askWindowState(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                           std::uint32_t action, xcb_atom_t first,
                           xcb_atom_t second = XCB_ATOM_NONE) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed(connection, "_NET_WM_STATE");
    message.data.data32[0] = action;
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 2;  // from a pager
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Where a window stands on the screen now, wherever its window manager put
// it; empty when the server cannot tell.
inline QRect areaOnScreen(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    QRect area;
    if (geometry != nullptr && place != nullptr) {
        area = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
    }
    std::free(geometry);
    std::free(place);
    return area;
}

}  // namespace tavrolin
