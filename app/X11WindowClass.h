#pragma once

#include <QByteArray>
#include <QObject>

namespace tavrolin {

// On X11, names the application id as the class part of WM_CLASS of every
// window, before it is mapped, so that a shell matches the window to the
// desktop entry (StartupWMClass) and shows the game's name and icon. Qt takes
// that part from the application name, which stays "Tavrolin" for the title
// of error boxes and for assistive tools. Installed as an application-wide
// event filter; does nothing on other platforms.
class X11WindowClass : public QObject {
public:
    X11WindowClass(QByteArray windowClass, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QByteArray windowClass_;
};

}  // namespace tavrolin
