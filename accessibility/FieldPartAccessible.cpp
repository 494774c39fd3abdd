#include "FieldPartAccessible.h"

#include "FormOf.h"

#include <QLineEdit>
#include <QPlainTextEdit>

FieldPartAccessible::FieldPartAccessible(QWidget* part) : QAccessibleWidget(part, QAccessible::Client) {}

bool FieldPartAccessible::isFieldPart(const QWidget* widget) {
    for (const QWidget* above = widget != nullptr ? widget->parentWidget() : nullptr; above != nullptr;
         above = above->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(above) != nullptr ||
            qobject_cast<const QPlainTextEdit*>(above) != nullptr) {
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
