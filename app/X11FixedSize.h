#pragma once

#include "X11Server.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSize>

class QWidget;
class QWindow;

namespace tavrolin {

// On X11, a window of fixed size (least and largest size alike) keeps its
// size whatever the window manager or another client asks. Qt's Motif hints
// offer resizing and the resize handle with any window flags, and window
// managers that read them (IceWM, xfwm4) then offer Size and Tile entries
// that stretch the window past its size hints; so the hints are written
// again, offering move, minimize and close, whenever Qt has written its own.
//
// A size forced on the window while it is neither maximized nor fullscreen,
// as the running window manager keeps those states, is turned back as soon
// as the server tells it, before Qt lays out or paints at that size. A window
// manager that answers each request with its own size again is given way to
// after a few rounds, and says so on the tavrolin.x11 category; it is asked
// again a while later, less often each time, until it grants the size. Maximized
// and fullscreen, the window takes the size it is given; a state left behind
// by a window manager that has gone is no longer the window's.
//
// Installed as an application-wide event filter and as a native event
// filter, which goes with it; does nothing on other platforms.
class X11FixedSize : public QObject, public QAbstractNativeEventFilter {
public:
    explicit X11FixedSize(QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Requests turning one forced size back without the own size granted in
    // between, after which the window manager's size is kept.
    static constexpr int MostTurnsBack = 3;

private:
    // What is known of one window's forced sizes.
    struct Turns {
        int sinceGranted = 0;
        bool gaveWay = false;
        // When to ask again after giving way: a window manager may refuse
        // only for a while, as some do while a button is held.
        int retryMs = FirstRetryMs;
        bool retrying = false;
    };
    static constexpr int FirstRetryMs = 1000;
    static constexpr int LastRetryMs = 16000;

    // Whether Qt is to hear of the new size.
    bool configured(xcb_window_t window, QSize size);
    void writeMotifHints(QWindow& window);
    // Once the events queued with this one are handled, the window's state is
    // the one that came with the size.
    void settleLater(QWidget& widget);
    // Asks for the own size unless the window is stretched or the window
    // manager has insisted long enough; whether it asked.
    bool turnBack(QWidget& widget, QSize forced);
    bool stretchedOnServer(xcb_window_t window);
    // The running window manager's own window, watched so that its end is
    // heard of; none when no window manager runs.
    xcb_window_t windowManager();
    void windowManagerEnded();

    x11::Atoms atoms_;
    QHash<xcb_window_t, Turns> turns_;
    xcb_window_t windowManager_ = XCB_WINDOW_NONE;
};

}  // namespace tavrolin
