/*
 * Answers text calls by reading the widget afresh each time, so no text, caret or selection is
 * stored here. The widget is cast to a line edit or a plain text edit, and at most one cast
 * succeeds. Offsets count QChars of content(), the same text for every method. The calls for the
 * text before, at and after an offset all go through textNear(), which cuts the text with
 * itemStarts() and picks one item. Selection and caret changes are clamped to characterCount()
 * before they reach the widget.
 */
#include "FieldAccessible.h"

#include "FormOf.h"
#include "LineEditMargins.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavrolin {

namespace {

// Where the items of a boundary type begin in a text, from 0, and its end:
// item i runs from entry i to entry i + 1. Empty for a type with no items.
std::vector<int> itemStarts(const QString& text, QAccessible::TextBoundaryType boundaryType) {
    const int length = static_cast<int>(text.size());
    std::vector<int> starts{0};
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary) {
        // A line feed belongs to the line it ends: "ab\ncd" gives 0, 3, 5. The bound leaves out a
        // line feed that is the last character, so "ab\n" gives 0, 3 and no empty line after it.
        for (int i = 0; i + 1 < length; ++i) {
            if (text.at(i) == QChar::LineFeed) starts.push_back(i + 1);
        }
        starts.push_back(length);
        return starts;
    }
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    if (boundaryType == QAccessible::WordBoundary) {
        type = QTextBoundaryFinder::Word;
    } else if (boundaryType == QAccessible::SentenceBoundary) {
        type = QTextBoundaryFinder::Sentence;
    } else if (boundaryType != QAccessible::CharBoundary) {
        // textNear() takes an empty list as a type it cannot cut by, and answers with no text.
        return {};
    }
    // Each step moves forward, so this ends at the end of the text. A word
    // boundary that begins or ends nothing (inside a run of spaces) is no
    // item's start, as Qt's own text cursor moves.
    QTextBoundaryFinder finder(type, text);
    // The finder returns -1 once it has no further boundary, which ends the loop as well.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= length;
         at = finder.toNextBoundary()) {
        // Every grapheme boundary starts a character. For words, "go on" gives 0, 2, 3, 5, so the
        // space between the two is an item of its own.
        const bool item = type == QTextBoundaryFinder::Grapheme ||
                          (finder.boundaryReasons() &
                           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        if (item || at == length) starts.push_back(static_cast<int>(at));
        if (at == length) break;
    }
    // Keeps the last entry equal to the length even if the finder stopped short, since textNear()
    // reads the end of the last item from it.
    if (starts.back() != length) starts.push_back(length);
    return starts;
}

}  // namespace

FieldAccessible::FieldAccessible(QWidget* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* FieldAccessible::line() const { return qobject_cast<QLineEdit*>(widget()); }
QPlainTextEdit* FieldAccessible::memo() const { return qobject_cast<QPlainTextEdit*>(widget()); }

// toPlainText() puts one line feed between paragraphs, so an offset in this text is also a
// QTextCursor position, which the selection, caret and rectangle methods rely on.
QString FieldAccessible::content() const {
    if (const QLineEdit* edit = line()) return edit->text();
    if (const QPlainTextEdit* field = memo()) return field->toPlainText();
    return {};
}

// A widget of neither type counts as read-only, so state() does not call it editable.
bool FieldAccessible::readOnly() const {
    if (const QLineEdit* edit = line()) return edit->isReadOnly();
    if (const QPlainTextEdit* field = memo()) return field->isReadOnly();
    return true;
}

// The object has two base classes, and the caller gets an untyped pointer. The cast makes it point
// to the text interface part and not to the start of the object.
void* FieldAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Asked at each call, so a field made read-only after this interface was created is still
    // reported correctly.
    state.readOnly = readOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    state.multiLine = memo() != nullptr;
    return state;
}

QString FieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // Names go by the identity of the widget in its form. Any other field, or one outside the
        // form, gets the name Qt's base class finds.
        if (const auto* form = formOf(widget())) {
            if (widget() == form->Memo1) return QStringLiteral("Goal");
            if (widget() == form->NOM_UIEdit) return QStringLiteral("Moves");
        }
    }
    if (t == QAccessible::Value) return content();
    return QAccessibleWidget::text(t);
}

// There is one selection at most, with index 0; any other index answers 0..0. With nothing
// selected a line edit also answers 0..0, but a plain text edit gives its caret position twice, so
// selectionCount() is what tells whether there is a selection.
void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) return;
    if (const QLineEdit* edit = line(); edit != nullptr && edit->hasSelectedText()) {
        *startOffset = edit->selectionStart();
        *endOffset = edit->selectionEnd();
    } else if (const QPlainTextEdit* field = memo()) {
        const QTextCursor cursor = field->textCursor();
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int FieldAccessible::selectionCount() const {
    if (const QLineEdit* edit = line()) return edit->hasSelectedText() ? 1 : 0;
    if (const QPlainTextEdit* field = memo()) return field->textCursor().hasSelection() ? 1 : 0;
    return 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
    // A field holds a single selection, so adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    if (QLineEdit* edit = line()) edit->deselect();
    if (QPlainTextEdit* field = memo()) {
        // textCursor() returns a copy: the change shows only once setTextCursor() hands it back.
        // The caret stays where it was.
        QTextCursor cursor = field->textCursor();
        cursor.clearSelection();
        field->setTextCursor(cursor);
    }
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int count = characterCount();
    // Both ends are clamped before they are put in order. In a text of 5 characters, 8..2 becomes
    // 5..2 and then 2..5. A negative offset means the start here, not the end of the text.
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    if (endOffset < startOffset) std::swap(startOffset, endOffset);
    // QLineEdit takes a start and a length: 2..5 is passed as 2 and 3.
    if (QLineEdit* edit = line()) edit->setSelection(startOffset, endOffset - startOffset);
    if (QPlainTextEdit* field = memo()) {
        QTextCursor cursor = field->textCursor();
        // The first call moves anchor and caret together, the second moves the caret alone. In the
        // other order nothing would be selected.
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
    }
}

int FieldAccessible::cursorPosition() const {
    if (const QLineEdit* edit = line()) return edit->cursorPosition();
    if (const QPlainTextEdit* field = memo()) return field->textCursor().position();
    return 0;
}

void FieldAccessible::setCursorPosition(int position) {
    // Moving the caret this way also drops the selection, as no anchor is kept.
    position = std::clamp(position, 0, characterCount());
    if (QLineEdit* edit = line()) edit->setCursorPosition(position);
    if (QPlainTextEdit* field = memo()) {
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(position);
        field->setTextCursor(cursor);
    }
}

QString FieldAccessible::textNear(int offset, QAccessible::TextBoundaryType boundaryType, int step,
                                  int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const QString all = content();
    const int length = static_cast<int>(all.size());
    // Qt's conventions: -2 is the caret, -1 the end of the text.
    if (offset == -2) offset = cursorPosition();
    if (offset == -1) offset = length;
    // An empty text has to leave here: it has no item to search for, whatever the boundary type.
    if (length == 0 || offset < 0 || offset > length) return {};
    if (boundaryType == QAccessible::NoBoundary) {
        // The whole text is the one item, so nothing lies before or after it.
        if (step != 0) return {};
        *endOffset = length;
        *startOffset = 0;
        return all;
    }
    const std::vector<int> starts = itemStarts(all, boundaryType);
    if (starts.size() < 2) return {};
    // The last entry only closes the last item, so 4 entries make 3 items. For "go on" (0, 2, 3,
    // 5) and offset 3, the first entry above 3 has index 3, so the item is 2, "on"; a step of -1
    // gives item 1, the space.
    const int items = static_cast<int>(starts.size()) - 1;
    // The item the offset is in; the end of the text is past the last one.
    int item =
        static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) -
        1;
    // In "go on", offset 5 counts as item 3, one past the last. The text before it is then item 2,
    // "on", the text at it is moved back to the same item, and the text after it does not exist.
    if (offset == length) {
        item = items;
        // No character is at the end, but the caret there is in the last
        // word, sentence or line.
        if (step == 0) {
            if (boundaryType == QAccessible::CharBoundary) return {};
            item = items - 1;
        }
    }
    const int wanted = item + step;
    if (wanted < 0 || wanted >= items) return {};
    *startOffset = starts[static_cast<std::size_t>(wanted)];
    *endOffset = starts[static_cast<std::size_t>(wanted) + 1];
    return all.mid(*startOffset, *endOffset - *startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    // Gives the whole item before the one that holds the offset, not the part of the current item
    // up to the offset.
    return textNear(offset, boundaryType, -1, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return textNear(offset, boundaryType, 1, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    return textNear(offset, boundaryType, 0, startOffset, endOffset);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
    const QString all = content();
    // A negative or too large end means the end of the text, so 0 and -1 give all of it. A start
    // beyond the end gives an empty text; the two are not swapped.
    if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
    if (startOffset < 0 || startOffset > endOffset) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const { return static_cast<int>(content().size()); }

QRect FieldAccessible::characterRect(int offset) const {
    const QString all = content();
    // The end of the text, or past it: no character there.
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(widget()->font());
    const int width = metrics.horizontalAdvance(all.at(offset));
    if (const QPlainTextEdit* field = memo()) {
        // A cursor of its own on the document, so that measuring does not move the player's caret
        // or selection.
        QTextCursor cursor(field->document());
        cursor.setPosition(offset);
        const QRect at = field->cursorRect(cursor);
        // cursorRect() is in viewport coordinates, so the viewport maps it to the screen. Its
        // height is kept, but the width comes from the character, as a caret has none to offer.
        return QRect(field->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height()));
    }
    // A line edit lays its one line out from the left of its contents, past
    // Qt's own margin, centred upright; the fields here hold short texts that it
    // never scrolls.
    const QLineEdit* edit = line();
    // The line edit cannot be null here: with a widget of neither type content() is empty, and the
    // offset check has already returned.
    const int frame = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                          : 0;
    const QRect contents = edit->contentsRect()
                               .marginsRemoved(edit->textMargins())
                               .adjusted(frame, frame, -frame, -frame);
    const int x =
        contents.left() + LineEditHorizontalMargin + metrics.horizontalAdvance(all.left(offset));
    // The added 1 rounds an odd gap up: a height of 20 and a font of 15 leave 5, and the line
    // starts 3 below the top.
    const int y = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    return QRect(edit->mapToGlobal(QPoint(x, y)), QSize(width, metrics.height()));
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(local)) return -1;
    if (QLineEdit* edit = line()) return edit->cursorPositionAt(local);
    if (const QPlainTextEdit* field = memo()) {
        // The point is mapped again from the screen, because cursorForPosition() expects viewport
        // coordinates, not those of the field.
        return field->cursorForPosition(field->viewport()->mapFromGlobal(point)).position();
    }
    return -1;
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of the field's own font, with no attributes of its own; none
    // outside the text.
    const int count = characterCount();
    // The end of the text counts as inside, so a caret there still gets the run; an empty text
    // answers 0..0 for offset 0.
    const bool inside = offset >= 0 && offset <= count;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? count : -1;
    return {};
}

}  // namespace tavrolin
