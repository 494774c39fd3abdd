/*
 * Finds which corner a marker widget stands for by comparing it with the form's marker for each
 * corner, then answers with that corner's name or its state on the board. Nothing is stored, so a
 * description is as current as the board when asked.
 */
#include "MarkerAccessible.h"

#include "CircleShape.h"
#include "FormOf.h"

#include <optional>

namespace tavrolin {

namespace {

std::optional<Corner> cornerOf(const TForm1& form, const QWidget* marker) {
    for (Corner corner : AllCorners) {
        // Compares addresses, so a widget that is none of the form's markers yields no corner.
        if (form.markerFor(corner) == marker) return corner;
    }
    return std::nullopt;
}

}  // namespace

QString MarkerAccessible::nameOf(Corner corner) {
    switch (corner) {
        case Corner::UpperLeft: return QStringLiteral("Upper-left corner");
        case Corner::UpperRight: return QStringLiteral("Upper-right corner");
        case Corner::LowerLeft: return QStringLiteral("Lower-left corner");
        case Corner::LowerRight: return QStringLiteral("Lower-right corner");
    }
    return {};
}

MarkerAccessible::MarkerAccessible(CircleShape* marker)
    : QAccessibleWidget(marker, QAccessible::Graphic) {}

QString MarkerAccessible::text(QAccessible::Text t) const {
    const auto* form = formOf(widget());
    const auto corner = form != nullptr ? cornerOf(*form, widget()) : std::nullopt;
    // Without a form or a corner there is no board state to read, so Qt's own text is used.
    if (!corner) return QAccessibleWidget::text(t);
    switch (t) {
        case QAccessible::Name: return nameOf(*corner);
        case QAccessible::Description:
            return form->board().reached(*corner) ? QStringLiteral("Reached")
                                                  : QStringLiteral("Not reached");
        default: return QAccessibleWidget::text(t);
    }
}

}  // namespace tavrolin
