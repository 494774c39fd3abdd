#include "GameWindow.h"

#include "CompositorTitleBars.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"
#include "TitledFrame.h"
#include "X11PointerLoss.h"

#include <QGuiApplication>

GameWindow::GameWindow(TavrolinApplication& application) {
    auto form = std::make_unique<TForm1>();
    form_ = form.get();
    endDragOnFailure(application, *form_);
    // The X server takes the pointer from a drag without Qt telling the form.
    QObject::connect(new X11PointerLoss(form_), &X11PointerLoss::pointerLost, form_,
                     &TForm1::cancelDrag);
    if (wantsOwnTitleBar()) {
        window_ = std::make_unique<TitledFrame>(std::move(form));
    } else {
        window_ = std::move(form);
    }
}

GameWindow::~GameWindow() = default;

bool GameWindow::wantsOwnTitleBar() {
    // Where the compositor draws title bars, the window is the form itself
    // with the compositor's bar, and the form's fixed size is the window's.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           !CompositorTitleBars::offered();
}

void GameWindow::endDragOnFailure(TavrolinApplication& application, TForm1& form) {
    QObject::connect(&application, &TavrolinApplication::handlerFailed, &form, &TForm1::cancelDrag);
}
