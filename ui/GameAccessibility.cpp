#include "GameAccessibility.h"

#include "BoardAccessible.h"
#include "BoardPanel.h"
#include "CircleShape.h"
#include "MarkerAccessible.h"
#include "Tavrolin_frm.h"
#include "WindowAccessible.h"

#include <QAccessible>

namespace {

QAccessibleInterface* gameInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        return new WindowAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(BoardPanel::staticMetaObject.className())) {
        return new BoardAccessible(static_cast<BoardPanel*>(object));
    }
    if (className == QLatin1String(CircleShape::staticMetaObject.className())) {
        return new MarkerAccessible(static_cast<CircleShape*>(object));
    }
    return nullptr;
}

// The handler that was installed before ours, if any; events we let through
// go on to it.
QAccessible::UpdateHandler passOn = nullptr;

// A control the player cannot see says nothing: the hidden diagnostics fields
// change their text on every pointer move of a drag. That it is hidden or
// shown is still told.
void screenEvent(QAccessibleEvent* event) {
    const auto* control = qobject_cast<const QWidget*>(event->object());
    const bool showing = event->type() == QAccessible::ObjectShow ||
                         event->type() == QAccessible::ObjectHide;
    if (control != nullptr && !showing && !control->isWindow() &&
        !control->isVisibleTo(control->window())) {
        return;
    }
    if (passOn != nullptr) {
        passOn(event);
        return;
    }
    // On to the platform, which is where an event goes when no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(screenEvent);
}

}  // namespace

void installGameAccessibility() {
    QAccessible::installFactory(gameInterface);
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(screenEvent);
    if (previous != screenEvent) passOn = previous;
}
