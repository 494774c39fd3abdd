#include "TitleBar.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The buttons stand where Qt's own title bar has them, minimize and close, so
// that the place of its maximize button between them stays plain bar.
constexpr int ButtonSide = 18;
constexpr int ButtonSpacing = 5;
constexpr int Margin = 8;

}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window), window_(window) {
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

QRect TitleBar::closeButton() const {
    return QRect(width() - Margin - ButtonSide, (Height - ButtonSide) / 2, ButtonSide, ButtonSide);
}

QRect TitleBar::minimizeButton() const {
    return closeButton().translated(-2 * (ButtonSide + ButtonSpacing), 0);
}

QRect TitleBar::iconArea() const {
    constexpr int side = 16;
    return QRect(Margin, (Height - side) / 2, side, side);
}

TitleBar::Button TitleBar::buttonAt(QPoint point) const {
    if (closeButton().contains(point)) return Button::Close;
    if (minimizeButton().contains(point)) return Button::Minimize;
    return Button::None;
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) icon.paint(&painter, iconArea());

    const QColor ink = colours.color(isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                                     QPalette::WindowText);
    const int textLeft = iconArea().right() + 1 + ButtonSpacing;
    const QRect caption(textLeft, 0, minimizeButton().left() - ButtonSpacing - textLeft, Height);
    painter.setPen(ink);
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight,
                                                      caption.width()));

    QPen pen(ink, 2);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF minimize = QRectF(minimizeButton()).adjusted(5, 5, -5, -5);
    painter.drawLine(minimize.bottomLeft(), minimize.bottomRight());
    const QRectF close = QRectF(closeButton()).adjusted(5, 5, -5, -5);
    painter.drawLine(close.topLeft(), close.bottomRight());
    painter.drawLine(close.bottomLeft(), close.topRight());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The icon opens the window's menu, with what the buttons do.
    if (iconArea().contains(event->position().toPoint())) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Minimize"), window_, &QWidget::showMinimized);
        menu.addAction(QStringLiteral("Close"), window_, &QWidget::close);
        menu.exec(mapToGlobal(iconArea().bottomLeft() + QPoint(0, 1)));
        return;
    }
    pressed_ = buttonAt(event->position().toPoint());
    // Anywhere but on a button the press moves the window, as the compositor's
    // own title bars do.
    if (pressed_ == Button::None && window_->windowHandle() != nullptr) {
        window_->windowHandle()->startSystemMove();
    }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Button released = buttonAt(event->position().toPoint());
    const Button pressed = pressed_;
    pressed_ = Button::None;
    // A button acts when the press and the release are both on it.
    if (released != pressed) return;
    if (released == Button::Minimize) window_->showMinimized();
    if (released == Button::Close) window_->close();
}
