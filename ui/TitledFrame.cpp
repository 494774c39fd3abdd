#include "TitledFrame.h"

#include "Tavrolin_frm.h"
#include "TitleBar.h"
#include "WindowEdge.h"
#include "WindowLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QWindow>

#include <chrono>

namespace tavrolin {

namespace {

Q_LOGGING_CATEGORY(frameLog, "tavrolin.frame")

// Long enough for any compositor's answer to the frame's request.
constexpr std::chrono::milliseconds LongestPause{2000};

}  // namespace

TitledFrame::TitledFrame(std::unique_ptr<TForm1> form, bool ownTitleBar)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      form_(*form),
      ownTitleBar_(ownTitleBar),
      bar_(new TitleBar(this)),
      edge_(new WindowEdge(this)),
      state_(QSize()) {
    setWindowTitle(form_.windowTitle());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // A child from here on, deleted with the frame.
    form.release()->setParent(this);
    showBarFor(Qt::WindowNoState);
    // Above the form, whose edge it draws over.
    edge_->raise();
    // No size limits: Qt up to 6.7 bounds a maximized or fullscreen size by
    // them, and a compositor ends the connection over the size that does not
    // match. The frame keeps its own size itself; the fixed size goes to the
    // compositor beside Qt.
    state_.setOwn(normalSize());
    pause_.setSingleShot(true);
    pause_.setInterval(LongestPause);
    connect(&pause_, &QTimer::timeout, this, [this] {
        qCWarning(frameLog) << "no answer from the compositor: drawing again at" << size();
        setUpdatesEnabled(true);
    });
    resize(normalSize());
    form_.show();
}

QSize TitledFrame::normalSize() const {
    return ownTitleBar_ ? framedSize(form_.size()) : form_.size();
}

void TitledFrame::setOwnTitleBar(bool own) {
    if (own == ownTitleBar_) return;
    ownTitleBar_ = own;
    state_.setOwn(normalSize());
    showBarFor(windowState());
    // In the normal state the frame turns to its new size.
    state_.resized(size());
    settleLater();
    update();
}

bool TitledFrame::event(QEvent* event) {
    switch (event->type()) {
        // The bar and the edge show the window's state, activation, icon and
        // title.
        case QEvent::WindowStateChange:
            state_.stateChanged(windowState());
            showBarFor(windowState());
            pauseUnlessPainting();
            settleLater();
            [[fallthrough]];
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
        case QEvent::WindowActivate:
        case QEvent::WindowIconChange:
        case QEvent::WindowTitleChange:
            bar_->update();
            edge_->update();
            break;
        default: break;
    }
    return QWidget::event(event);
}

void TitledFrame::resizeEvent(QResizeEvent* event) {
    bar_->setGeometry(0, 0, width(), TitleBar::Height);
    edge_->setGeometry(rect());
    state_.resized(size());
    pauseUnlessPainting();
    settleLater();
    QWidget::resizeEvent(event);
}

void TitledFrame::pauseUnlessPainting() {
    if (!state_.paints() && updatesEnabled()) {
        setUpdatesEnabled(false);
        pause_.start();
    }
}

void TitledFrame::settleLater() {
    if (settling_) return;
    settling_ = true;
    QMetaObject::invokeMethod(this, &TitledFrame::settle, Qt::QueuedConnection);
}

void TitledFrame::settle() {
    // Qt may report a configure's size before its states (6.11 does): what
    // it has queued of the same configure reaches the frame first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    settling_ = false;
    const FrameState::Outcome outcome = state_.settle();
    if (!outcome.paint) {
        setUpdatesEnabled(false);
        pause_.start();
    } else if (!updatesEnabled()) {
        pause_.stop();
        setUpdatesEnabled(true);
    }
    if (outcome.ask && windowHandle() != nullptr) windowHandle()->setWindowStates(outcome.asked);
    if (outcome.size.isValid()) resize(outcome.size);
}

void TitledFrame::showBarFor(Qt::WindowStates states) {
    const bool shown = ownTitleBar_ && !(states & Qt::WindowFullScreen);
    bar_->setVisible(shown);
    edge_->setVisible(shown);
    form_.move(0, shown ? TitleBar::Height : 0);
}

}  // namespace tavrolin
