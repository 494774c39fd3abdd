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
    if (onWayland()) {
        auto frame = std::make_unique<TitledFrame>(std::move(form), !CompositorTitleBars::offered());
        fixedSize_ = std::make_unique<WaylandFixedSize>(*frame, nullptr);
        QCoreApplication::instance()->installEventFilter(fixedSize_.get());
        window_ = std::move(frame);
    } else {
        window_ = std::move(form);
    }
}

GameWindow::~GameWindow() = default;

bool GameWindow::onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void GameWindow::endDragOnFailure(TavrolinApplication& application, TForm1& form) {
    QObject::connect(&application, &TavrolinApplication::handlerFailed, &form, &TForm1::cancelDrag);
}
