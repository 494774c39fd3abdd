#include "GameWindow.h"

#include "CompositorTitleBars.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"
#include "TitledFrame.h"
#include "WaylandToplevel.h"
#include "X11PointerLoss.h"

#include <QGuiApplication>

namespace tavrolin {

GameWindow::GameWindow(TavrolinApplication& application) {
    auto form = std::make_unique<TForm1>();
    form_ = form.get();
    endDragOnFailure(application, *form_);
    // The X server takes the pointer from a drag without Qt telling the form.
    QObject::connect(new X11PointerLoss(form_), &X11PointerLoss::pointerLost, form_,
                     &TForm1::cancelDrag);
    if (onWayland()) {
        titleBars_ = std::make_unique<CompositorTitleBars>(nullptr);
        auto frame = std::make_unique<TitledFrame>(std::move(form), !titleBars_->offered());
        toplevel_ = std::make_unique<WaylandToplevel>(*frame, *titleBars_, nullptr);
        QCoreApplication::instance()->installEventFilter(toplevel_.get());
        // The bar the compositor grants, or the game's own: the frame's own
        // size follows, and the compositor is told it.
        QObject::connect(titleBars_.get(), &CompositorTitleBars::answered, frame.get(),
                         [this, &frame = *frame](bool compositorDraws) {
                             frame.setOwnTitleBar(!compositorDraws);
                             toplevel_->stateFixedSize();
                         });
        window_ = std::move(frame);
    } else {
        window_ = std::move(form);
    }
}

GameWindow::~GameWindow() {
    // The decoration goes before the toplevel it decorates.
    if (titleBars_ != nullptr) titleBars_->forget();
}

bool GameWindow::onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void GameWindow::endDragOnFailure(TavrolinApplication& application, TForm1& form) {
    QObject::connect(&application, &TavrolinApplication::handlerFailed, &form, &TForm1::cancelDrag);
}

}  // namespace tavrolin
