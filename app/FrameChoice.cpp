#include "FrameChoice.h"

#include "CompositorTitleBars.h"

#include <QGuiApplication>

bool wantsOwnTitleBar() {
    // Where the compositor draws title bars, the window is the form itself
    // with the compositor's bar, and the form's fixed size is the window's.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           !CompositorTitleBars::offered();
}
