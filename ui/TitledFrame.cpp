#include "TitledFrame.h"

#include "QtDifferences.h"
#include "TitleBar.h"
#include "Tavrolin_frm.h"
#include "WindowEdge.h"

#include <QEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates TakesTheConfiguredSize = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

TitledFrame::TitledFrame(std::unique_ptr<TForm1> form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      form_(*form),
      bar_(new TitleBar(this)),
      edge_(new WindowEdge(this)) {
    setWindowTitle(form_.windowTitle());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // A child from here on, deleted with the frame.
    form.release()->setParent(this);
    form_.move(0, TitleBar::Height);
    // Above the form, whose edge it draws over.
    edge_->raise();
    // Where size limits bound the compositor's size, a maximized or
    // fullscreen size below them ends the connection: there the frame states
    // none and keeps its own size itself, in resizeEvent.
    if constexpr (!qtdifferences::SizeLimitsBoundConfiguredSize) setFixedSize(normalSize());
    resize(normalSize());
    form_.show();
}

QSize TitledFrame::normalSize() const {
    return form_.size() + QSize(0, TitleBar::Height);
}

bool TitledFrame::event(QEvent* event) {
    switch (event->type()) {
        // The bar and the edge show the window's state, activation, icon and
        // title.
        case QEvent::WindowStateChange:
            followState(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            showBarFor(windowState());
            [[fallthrough]];
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
        case QEvent::WindowActivate:
        case QEvent::WindowIconChange:
        case QEvent::WindowTitleChange:
            bar_->update();
            edge_->update();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void TitledFrame::followState(Qt::WindowStates old) {
    const Qt::WindowStates now = windowState();
    if (waitingForSize_ && !(now & Qt::WindowFullScreen)) {
        waitingForSize_ = false;
        setUpdatesEnabled(true);
    }
    // A compositor that drops maximized while fullscreen holds may leave the
    // fullscreen size to the window and yet bound it by that empty size, so
    // that no size the window could draw is allowed. Where no new size came
    // with the change, the window draws nothing until it is out of
    // fullscreen, which it asks for. (The platform's window has its new size
    // before the frame hears of it.)
    if ((old & TakesTheConfiguredSize) == TakesTheConfiguredSize && now == Qt::WindowFullScreen &&
        windowHandle() != nullptr && windowHandle()->size() == size()) {
        waitingForSize_ = true;
        setUpdatesEnabled(false);
        windowHandle()->setWindowStates(Qt::WindowNoState);
        return;
    }
    // Out of the last of the two states the window is its own size again, also
    // where the compositor's size arrived before the news of the state.
    if (!(now & TakesTheConfiguredSize) && size() != normalSize()) resize(normalSize());
}

void TitledFrame::resizeEvent(QResizeEvent* event) {
    bar_->setGeometry(0, 0, width(), TitleBar::Height);
    edge_->setGeometry(rect());
    // Only a maximized or fullscreen window must take the compositor's size,
    // smaller than its own too, the form then clipped at its place; a tiled or
    // resized one keeps its own.
    if (!(windowState() & TakesTheConfiguredSize) && size() != normalSize()) {
        resize(normalSize());
    }
    QWidget::resizeEvent(event);
}

void TitledFrame::showBarFor(Qt::WindowStates states) {
    const bool shown = !(states & Qt::WindowFullScreen);
    bar_->setVisible(shown);
    edge_->setVisible(shown);
    form_.move(0, shown ? TitleBar::Height : 0);
}
