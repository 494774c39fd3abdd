#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class QPlainTextEdit;

// A text field of the game's window, a QLineEdit or a QPlainTextEdit, as
// assistive technology sees it: text that can be read, selected and copied,
// named by what it is to the game ("Goal", "Moves"). The player types into
// none of them, and assistive technology cannot change their text either; a
// read-only one is not editable.
//
// Qt's own interface for a read-only line edit reports it editable, and both
// of Qt's interfaces let assistive technology change a read-only text. Qt's
// AT-SPI bridge asks for the extents of the character at the end of a range,
// which is past the text; this one answers with no rectangle, where Qt's for
// a plain text edit warns.
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FieldAccessible(QWidget* field);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLineEdit* line() const;
    QPlainTextEdit* memo() const;
    QString content() const;
    bool readOnly() const;
};
