#include "TitledFrame.h"

#include "QtDifferences.h"
#include "TitleBar.h"
#include "Tavrolin_frm.h"
#include "WindowEdge.h"

#include <QEvent>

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
    if constexpr (qtdifferences::SizeLimitsBoundConfiguredSize) {
        // Only the least size is a limit there, and resizeEvent turns back
        // the others.
        setMinimumSize(normalSize());
    } else {
        setFixedSize(normalSize());
    }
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

void TitledFrame::resizeEvent(QResizeEvent* event) {
    bar_->setGeometry(0, 0, width(), TitleBar::Height);
    edge_->setGeometry(rect());
    // Only a maximized or fullscreen window must take the compositor's size; a
    // tiled or resized one keeps its own.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && size() != normalSize()) {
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
