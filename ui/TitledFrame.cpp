#include "TitledFrame.h"

#include "TitleBar.h"
#include "Tavrolin_frm.h"
#include "WindowEdge.h"

#include <QEvent>
#include <QGuiApplication>

bool TitledFrame::wanted() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

TitledFrame::TitledFrame(TForm1& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form), bar_(new TitleBar(this)), edge_(new WindowEdge(this)) {
    setWindowTitle(form.windowTitle());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    form.setParent(this);
    form.move(0, TitleBar::Height);
    // Above the form, whose edge it draws over.
    edge_->raise();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 bounds a size the compositor configures by the window's size
    // limits; weston maximizes a window of fixed size all the same and then
    // ends the connection over the size that does not match. So only the
    // least size is a limit there, and resizeEvent turns back the others.
    setMinimumSize(normalSize());
#else
    setFixedSize(normalSize());
#endif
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
            showBarFor(windowState());
            [[fallthrough]];
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
            form_.cancelDrag();
            bar_->update();
            edge_->update();
            break;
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
