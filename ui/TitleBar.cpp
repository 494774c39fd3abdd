#include "TitleBar.h"

#include "TitleButton.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace tavrolin {

TitleBar::TitleBar(QWidget* window)
    : QWidget(window),
      window_(window),
      minimize_(new TitleButton(TitleButton::Glyph::Minimize, QStringLiteral("Minimize"), this)),
      close_(new TitleButton(TitleButton::Glyph::Close, QStringLiteral("Close"), this)) {
    connect(minimize_, &QAbstractButton::clicked, window_, &QWidget::showMinimized);
    connect(close_, &QAbstractButton::clicked, window_, &QWidget::close);
}

QRect TitleBar::iconArea() const { return TitleIconArea; }

void TitleBar::resizeEvent(QResizeEvent* event) {
    close_->setGeometry(titleCloseButton(width()));
    minimize_->setGeometry(titleMinimizeButton(width()));
    QWidget::resizeEvent(event);
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const bool active = isActiveWindow();
    const QColor face = colours.color(QPalette::Window);
    painter.fillRect(rect(), active ? face.darker(106) : face.lighter(103));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) {
        icon.paint(&painter, iconArea(), Qt::AlignCenter, active ? QIcon::Normal : QIcon::Disabled);
    }

    QColor ink = colours.color(QPalette::WindowText);
    if (!active) ink.setAlpha(130);
    const QRect caption = titleCaption(width());
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(
        caption, Qt::AlignCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, caption.width()));
}

void TitleBar::openMenu() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Minimize"), window_, &QWidget::showMinimized);
    menu.addAction(QStringLiteral("Close"), window_, &QWidget::close);
    menu.exec(mapToGlobal(iconArea().bottomLeft() + QPoint(0, 1)));
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The icon opens the window's menu, with what the buttons do.
    if (iconArea().contains(event->position().toPoint())) {
        openMenu();
        return;
    }
    // Anywhere else the press moves the window, as the compositor's own title
    // bars do; where the platform has no such move, the bar follows the
    // pointer itself.
    QWindow* handle = window_->windowHandle();
    if (handle != nullptr && handle->startSystemMove()) return;
    moving_ = true;
    pressedAt_ = event->globalPosition().toPoint();
    windowAt_ = window_->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (moving_) window_->move(windowAt_ + event->globalPosition().toPoint() - pressedAt_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) moving_ = false;
}

// Where other bars maximize or shade the window, this one does nothing: the
// window's size is fixed. The press of the double-click has started no move.
void TitleBar::mouseDoubleClickEvent(QMouseEvent*) {}

}  // namespace tavrolin
