#include "GameIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon gameIcon() {
    QIcon icon;
    for (int side : {16, 32, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        const qreal unit = side / 16.0;
        painter.setPen(Qt::black);
        painter.setBrush(QColor(128, 128, 0));
        painter.drawRect(QRectF(unit, unit, 9 * unit, 9 * unit));
        painter.drawRect(QRectF(11 * unit, unit, 4 * unit, 9 * unit));
        painter.drawRect(QRectF(unit, 11 * unit, 14 * unit, 4 * unit));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 255, 0));
        painter.drawEllipse(QRectF(3 * unit, 3 * unit, 5 * unit, 5 * unit));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
