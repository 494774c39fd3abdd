#include "GameWindow.h"

#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"
#include "TitledFrame.h"

#include <QGuiApplication>

GameWindow::GameWindow(TavrolinApplication& application) {
    auto form = std::make_unique<TForm1>();
    form_ = form.get();
    endDragOnFailure(application, *form_);
    if (wantsOwnTitleBar()) {
        window_ = std::make_unique<TitledFrame>(std::move(form));
    } else {
        window_ = std::move(form);
    }
}

GameWindow::~GameWindow() = default;

bool GameWindow::wantsOwnTitleBar() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void GameWindow::endDragOnFailure(TavrolinApplication& application, TForm1& form) {
    QObject::connect(&application, &TavrolinApplication::handlerFailed, &form, &TForm1::cancelDrag);
}
