#pragma once

#include <QAccessibleWidget>

namespace tavrolin {

// A part Qt makes inside a text field (its viewport, its scroll bars and
// their frames), as assistive technology sees it: nothing of its own to
// read, move or change. The field reads its text and lists no parts; these
// interfaces exist only where Qt asks for one, for an event of the part, and
// offer nothing beyond a place on the screen, so that no call can scroll,
// edit or break the field through them.
class FieldPartAccessible : public QAccessibleWidget {
public:
    explicit FieldPartAccessible(QWidget* part);

    // The parts of a field of the game's window, not the field itself.
    static bool isFieldPart(const QWidget* widget);

    void* interface_cast(QAccessible::InterfaceType) override { return nullptr; }
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace tavrolin
