#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class QPlainTextEdit;

namespace tavrolin {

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
//
// Every answer is bounded by the text, whatever the offsets asked for: the
// text at, before or after an offset is found among the field's own
// characters, words, sentences or lines (a line is a paragraph: the fields
// do not wrap), where Qt's default spins at the end of the text. An offset
// outside the text, or an item that is not there, answers an empty text at
// -1..-1; at the end of the text the last word, sentence or line is the one
// there. Selections and the caret are clamped to the text.
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FieldAccessible(QWidget* field);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // A field is read as one text: the parts Qt makes inside it (viewport,
    // scroll bars) are not its children to assistive technology.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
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
    // The item of the boundary type `step` items from the one at the offset.
    QString textNear(int offset, QAccessible::TextBoundaryType boundaryType, int step,
                     int* startOffset, int* endOffset) const;
};

}  // namespace tavrolin
