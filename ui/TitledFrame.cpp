#include "TitledFrame.h"

#include "TitleBar.h"
#include "Tavrolin_frm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates TakesTheConfiguredSize = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

bool TitledFrame::wanted() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

TitledFrame::TitledFrame(TForm1& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form), bar_(new TitleBar(this)) {
    setWindowTitle(form.windowTitle());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    form.setParent(this);
    form.move(0, TitleBar::Height);
    // No size limits: Qt bounds a size the compositor configures by them
    // before the window learns its new state, and a maximized or fullscreen
    // size below them ends the connection. The frame keeps its own size
    // itself, in resizeEvent.
    resize(normalSize());
    form.show();
}

TitledFrame::~TitledFrame() {
    // The form outlives its frame.
    form_.setParent(nullptr);
}

QSize TitledFrame::normalSize() const {
    return form_.size() + QSize(0, TitleBar::Height);
}

bool TitledFrame::event(QEvent* event) {
    switch (event->type()) {
        // A drag in progress ends by the drop rule when the compositor changes
        // the window's state, and when the form loses the pointer to another
        // window; the form sees the rest itself.
        case QEvent::WindowStateChange:
            form_.cancelDrag();
            followState(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            bar_->update();
            break;
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
            form_.cancelDrag();
            bar_->update();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowIconChange:
        case QEvent::WindowTitleChange:
            bar_->update();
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
    // Only a maximized or fullscreen window must take the compositor's size,
    // smaller than its own too, the form then clipped at its place; a tiled or
    // resized one keeps its own.
    if (!(windowState() & TakesTheConfiguredSize) && size() != normalSize()) {
        resize(normalSize());
    }
    QWidget::resizeEvent(event);
}
