#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QObject>

#include <cstdint>

class QWidget;
class QWindow;

// On X11, a window of fixed size (least and largest size alike) keeps its
// size whatever the window manager offers. Qt's Motif hints offer resizing
// and the resize handle with any window flags, and window managers that read
// them (IceWM, xfwm4) then offer Size and Tile entries that stretch the
// window past its size hints; so the hints are written again, offering move,
// minimize and close, whenever Qt has written its own. A size a window
// manager forces all the same while the window is neither maximized nor
// fullscreen is turned back; maximized and fullscreen it takes the size it is
// given. Installed as an application-wide event filter and as a native event
// filter; does nothing on other platforms.
class X11FixedSize : public QObject, public QAbstractNativeEventFilter {
public:
    explicit X11FixedSize(QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* result) override;

private:
    void writeMotifHints(QWindow& window);
    // Once the events queued with this one are handled, the window's state is
    // the one that came with the size.
    void settleLater(QWidget& widget);
    void settle(QWidget& widget);
    bool maximizedOrFullScreenOnServer(const QWidget& widget);
    std::uint32_t atom(const char* name);

    QHash<QByteArray, std::uint32_t> atoms_;
};
