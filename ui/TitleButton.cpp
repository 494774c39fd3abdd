/*
 * Paints a title bar button by hand and leaves the clicking to QAbstractButton, whose clicked
 * signal the bar connects to the window. Each paint reads the pressed, hover and window-active
 * state afresh; only the glyph is stored.
 */
#include "TitleButton.h"

#include <QPainter>

namespace tavrolin {

TitleButton::TitleButton(Glyph glyph, const QString& name, QWidget* bar)
    : QAbstractButton(bar), glyph_(glyph) {
    setAccessibleName(name);
    setToolTip(name);
    // The keyboard stays with the game's fields.
    setFocusPolicy(Qt::NoFocus);
    // Has Qt repaint the button as the pointer enters or leaves; without it the hover shade could
    // linger.
    setAttribute(Qt::WA_Hover);
    resize(Side, Side);
}

void TitleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const bool active = window()->isActiveWindow();
    if (isDown() || underMouse()) {
        QColor shade = colours.color(QPalette::WindowText);
        shade.setAlpha(isDown() ? 70 : 35);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    QColor ink = colours.color(QPalette::WindowText);
    if (!active) ink.setAlpha(130);
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    // A side of 24 and an inset of 7.5 leave a square from 7.5 to 16.5, so the minimize line lies
    // at 12 + 3 = 15.
    const QRectF glyph = QRectF(rect()).adjusted(TitleGlyphInset, TitleGlyphInset, -TitleGlyphInset,
                                                 -TitleGlyphInset);
    if (glyph_ == Glyph::Minimize) {
        painter.drawLine(QPointF(glyph.left(), glyph.center().y() + 3),
                         QPointF(glyph.right(), glyph.center().y() + 3));
    } else {
        painter.drawLine(glyph.topLeft(), glyph.bottomRight());
        painter.drawLine(glyph.bottomLeft(), glyph.topRight());
    }
}

}  // namespace tavrolin
