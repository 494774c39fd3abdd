/*
 * Lists a window's visible controls as its children. Count, lookup and index all use
 * shownControls(), so they agree with one another. The list is rebuilt at each call, so an index
 * holds only until a control is shown, hidden, added or removed.
 */
#include "WindowAccessible.h"

#include <QWidget>

namespace tavrolin {

WindowAccessible::WindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QAccessible::Role WindowAccessible::role() const {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
}

QList<QWidget*> WindowAccessible::shownControls() const {
    QList<QWidget*> controls;
    for (QObject* object : widget()->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        // The pointer passes through a decoration such as the window's edge;
        // there is nothing in it to read.
        if (control != nullptr && !control->isWindow() && !control->isHidden() &&
            !control->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            controls.append(control);
        }
    }
    return controls;
}

int WindowAccessible::childCount() const { return static_cast<int>(shownControls().size()); }

QAccessibleInterface* WindowAccessible::child(int index) const {
    const QList<QWidget*> controls = shownControls();
    if (index < 0 || index >= controls.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(controls.at(index));
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    // An object that is not a widget casts to null, which the list never holds, so the answer is
    // -1.
    return static_cast<int>(shownControls().indexOf(qobject_cast<QWidget*>(child->object())));
}

}  // namespace tavrolin
