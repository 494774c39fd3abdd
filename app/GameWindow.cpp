#include "GameWindow.h"

#include "CompositorTitleBars.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"
#include "TitledFrame.h"
#include "WaylandFixedSize.h"

#include <QGuiApplication>

GameWindow::GameWindow(TavrolinApplication& application) {
    auto form = std::make_unique<TForm1>();
    form_ = form.get();
    endDragOnFailure(application, *form_);
    if (wantsOwnTitleBar()) {
        auto frame = std::make_unique<TitledFrame>(std::move(form));
        fixedSize_ = std::make_unique<WaylandFixedSize>(*frame, nullptr);
        QCoreApplication::instance()->installEventFilter(fixedSize_.get());
        window_ = std::move(frame);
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
