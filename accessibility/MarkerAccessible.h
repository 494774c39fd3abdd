#pragma once

#include "Board.h"

#include <QAccessibleWidget>

namespace tavrolin {

class CircleShape;
class TForm1;

// A goal marker as assistive technology sees it: named by its corner,
// described as "Reached" or "Not reached" from the board's marker.
class MarkerAccessible : public QAccessibleWidget {
public:
    explicit MarkerAccessible(CircleShape* marker);

    // "Upper-left corner", "Upper-right corner" and so on.
    static QString nameOf(Corner corner);

    QString text(QAccessible::Text t) const override;
};

}  // namespace tavrolin
