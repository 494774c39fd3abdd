#include "GameAccessibility.h"

#include "AccessibleChanges.h"
#include "BoardAccessible.h"
#include "BoardPanel.h"
#include "BridgeGuard.h"
#include "CircleShape.h"
#include "FieldAccessible.h"
#include "FieldPartAccessible.h"
#include "FormOf.h"
#include "MarkerAccessible.h"
#include "TitledFrame.h"
#include "WindowAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavrolin {

namespace {

bool is(const QString& className, const QMetaObject& type) {
    return className == QLatin1String(type.className());
}

QAccessibleInterface* gameInterface(const QString& className, QObject* object) {
    // Asked first by the most derived class name: a scroll bar of a field is
    // a part of it before it is a scroll bar.
    if (object != nullptr && object->isWidgetType() &&
        FieldPartAccessible::isFieldPart(static_cast<QWidget*>(object))) {
        return new FieldPartAccessible(static_cast<QWidget*>(object));
    }
    // The window's fields, from the moment they are made, before they are
    // made read-only.
    if ((is(className, QLineEdit::staticMetaObject) ||
         is(className, QPlainTextEdit::staticMetaObject)) &&
        formOf(static_cast<QWidget*>(object)) != nullptr) {
        return new FieldAccessible(static_cast<QWidget*>(object));
    }
    QAccessibleInterface* game = nullptr;
    if (is(className, TForm1::staticMetaObject) || is(className, TitledFrame::staticMetaObject)) {
        game = new WindowAccessible(static_cast<QWidget*>(object));
    } else if (is(className, BoardPanel::staticMetaObject)) {
        game = new BoardAccessible(static_cast<BoardPanel*>(object));
    } else if (is(className, CircleShape::staticMetaObject)) {
        game = new MarkerAccessible(static_cast<CircleShape*>(object));
    }
    // Whichever part of a window assistive technology asks for first.
    if (auto* form = game != nullptr ? formOf(static_cast<QWidget*>(object)) : nullptr) {
        AccessibleChanges::follow(*form);
    }
    return game;
}

// The handler that was installed before ours, if any; events we let through
// go on to it.
QAccessible::UpdateHandler passOn = nullptr;

// A control the player cannot see says nothing: the hidden diagnostics fields
// change their text on every pointer move of a drag. That it is hidden or
// shown is still told.
void screenEvent(QAccessibleEvent* event) {
    const auto* control = qobject_cast<const QWidget*>(event->object());
    const bool showing =
        event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide;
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
    BridgeGuard::install();
}

}  // namespace tavrolin
