#include "FrameChoice.h"

#include <QGuiApplication>

bool wantsOwnTitleBar() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
