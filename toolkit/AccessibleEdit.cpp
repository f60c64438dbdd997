#include "toolkit/AccessibleEdit.h"

#include "toolkit/TextSegments.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>

namespace orbivane::toolkit {
namespace {

// Kept on the field itself, so that every interface that Qt makes for it,
// now or later, reads the same.
constexpr char ReadOnlyProperty[] = "orbivaneReadOnlyToAssistiveTechnology";

// Answers with the text of span, or no text for a span outside the text.
QString TextOf(const QString& text, TextSpan span, int* startOffset, int* endOffset) {
    *startOffset = span.Start;
    *endOffset = span.End;
    return span.Start < 0 ? QString() : text.mid(span.Start, span.End - span.Start);
}

}  // namespace

// Assistive technology that already read the field's states hears of the
// change.
void SetReadOnlyToAssistiveTechnology(QLineEdit& field) {
    if (IsReadOnlyToAssistiveTechnology(field)) {
        return;
    }
    field.setProperty(ReadOnlyProperty, true);
    QAccessible::State changed;
    changed.readOnly = true;
    changed.editable = true;
    QAccessibleStateChangeEvent event(&field, changed);
    QAccessible::updateAccessibility(&event);
}

bool IsReadOnlyToAssistiveTechnology(const QLineEdit& field) {
    return field.property(ReadOnlyProperty).toBool();
}

AccessibleEdit::AccessibleEdit(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* AccessibleEdit::Field() const {
    return static_cast<QLineEdit*>(widget());
}

// Assistive technology that finds the editable-text interface takes the
// field for one to edit; a field that is only for reading offers none.
void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return IsReadOnlyToAssistiveTechnology(*Field()) ? nullptr
                                                         : static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QString AccessibleEdit::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value && !Field()->text().isEmpty()) {
        return Field()->text();
    }
    return QAccessibleWidget::text(kind);
}

void AccessibleEdit::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value) {
        ReplaceWhole(text);
    } else {
        QAccessibleWidget::setText(kind, text);
    }
}

QAccessible::State AccessibleEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (Field()->isReadOnly() || IsReadOnlyToAssistiveTechnology(*Field())) {
        state.readOnly = true;
    } else {
        state.editable = true;
    }
    state.selectableText = true;
    return state;
}

QString AccessibleEdit::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return Field()->text().mid(startOffset, endOffset - startOffset);
}

QString AccessibleEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const {
    const QString whole = Field()->text();
    const int at = offset == -2 ? cursorPosition() : offset;
    return TextOf(whole, SegmentBefore(whole, at, boundary), startOffset, endOffset);
}

QString AccessibleEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                     int* endOffset) const {
    const QString whole = Field()->text();
    const int at = offset == -2 ? cursorPosition() : offset;
    return TextOf(whole, SegmentAt(whole, at, boundary), startOffset, endOffset);
}

QString AccessibleEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const {
    const QString whole = Field()->text();
    const int at = offset == -2 ? cursorPosition() : offset;
    return TextOf(whole, SegmentAfter(whole, at, boundary), startOffset, endOffset);
}

int AccessibleEdit::characterCount() const {
    return static_cast<int>(Field()->text().size());
}

void AccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && Field()->hasSelectedText()) {
        *startOffset = Field()->selectionStart();
        *endOffset = Field()->selectionEnd();
    }
}

int AccessibleEdit::selectionCount() const {
    return Field()->hasSelectedText() ? 1 : 0;
}

// The field holds one selection: adding one replaces it.
void AccessibleEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Field()->deselect();
    }
}

void AccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleEdit::cursorPosition() const {
    return Field()->cursorPosition();
}

void AccessibleEdit::setCursorPosition(int position) {
    Field()->setCursorPosition(position);
}

// Qt keeps where the field's text starts, scrolled, to itself; the caret's
// rectangle, centred on the caret, gives it away, and the text laid out in
// the field's font gives every other offset's distance from the caret.
QRect AccessibleEdit::characterRect(int offset) const {
    int start = 0;
    int end = 0;
    const QString character = textAtOffset(offset, QAccessible::CharBoundary, &start, &end);
    if (character.isEmpty()) {
        return {};
    }
    QTextLayout layout(Field()->text(), Field()->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect caret = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = caret.left() + caret.width() / 2;
    const qreal fromCaret = line.cursorToX(start) - line.cursorToX(cursorPosition());
    const QFontMetrics metrics(Field()->font());
    const QRect box(caretX + qRound(fromCaret), caret.top(), metrics.horizontalAdvance(character), metrics.height());
    return box.translated(Field()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleEdit::offsetAtPoint(const QPoint& point) const {
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

// Moving the caret to each end brings the substring into view, its start
// last, as Qt's line edit does.
void AccessibleEdit::scrollToSubstring(int startIndex, int endIndex) {
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
}

// Qt's line edit answers with an empty run at the offset, which Orca reads
// as the end of the text it announces, losing the last character.
QString AccessibleEdit::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleEdit::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    if (startOffset < 0 || startOffset > endOffset || endOffset > characterCount()) {
        return;
    }
    ReplaceWhole(Field()->text().replace(startOffset, endOffset - startOffset, text));
}

void AccessibleEdit::ReplaceWhole(QString text) {
    if (IsReadOnlyToAssistiveTechnology(*Field()) || Field()->isReadOnly()) {
        return;
    }
    if (const QValidator* validator = Field()->validator()) {
        int position = 0;
        if (validator->validate(text, position) != QValidator::Acceptable) {
            return;
        }
    }
    Field()->setText(text);
}

}  // namespace orbivane::toolkit
