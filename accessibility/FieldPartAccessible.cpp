#include "FieldPartAccessible.h"

#include "FormOf.h"

#include <QAbstractScrollArea>
#include <QLineEdit>

namespace tavrolin {

FieldPartAccessible::FieldPartAccessible(QWidget* part)
    : QAccessibleWidget(part, QAccessible::Client) {}

bool FieldPartAccessible::isFieldPart(const QWidget* widget) {
    // Qt may describe a part while the field is still being made, when the
    // field is only the scroll area a plain text edit is made from.
    for (const QWidget* above = widget != nullptr ? widget->parentWidget() : nullptr;
         above != nullptr; above = above->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(above) != nullptr ||
            qobject_cast<const QAbstractScrollArea*>(above) != nullptr) {
            return formOf(above) != nullptr;
        }
    }
    return false;
}

QAccessible::State FieldPartAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = false;
    state.focused = false;
    return state;
}

}  // namespace tavrolin
