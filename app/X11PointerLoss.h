#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace tavrolin {

// On X11, tells when the server takes the pointer from the program's windows
// while a button may be held on them: a window unmapped or put in another
// parent (a window manager starting or stopping frames it) loses the grab
// that a press gives it, and another client's grab (a window manager taking
// the pointer) takes it away. The release then goes elsewhere. Qt reports
// none of this to the widgets while it holds a button down. Installed as a
// native event filter, which goes with it; says nothing on other platforms.
class X11PointerLoss : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11PointerLoss(QObject* parent);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void pointerLost();
};

}  // namespace tavrolin
