#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace orbivane::toolkit {

// Tells assistive technology, from now on, that field is only for
// reading: read-only and not editable, with its editing operations
// refused. The field itself behaves as before: the user's keys, the caret,
// selection and copy all stay.
void SetReadOnlyToAssistiveTechnology(QLineEdit& field);

// Whether SetReadOnlyToAssistiveTechnology was called for field.
bool IsReadOnlyToAssistiveTechnology(const QLineEdit& field);

// What assistive technology sees of one of the toolkit's edit fields: the
// editable text, its name (the field's accessible name, else its buddy's
// text), description, states and value as Qt's own line edit gives them,
// over a text interface that answers at every offset.
//
// Offsets are UTF-16 units from 0 to characterCount(); -2 stands for the
// caret, as for Qt's line edit. The field always shows its text as it is
// (the toolkit sets no password echo).
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    // field: a live line edit, which the interface does not own.
    explicit AccessibleEdit(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    // Sets the value as typing it whole would, within the field's
    // validator; refused where the field is read-only to assistive
    // technology.
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    // Text. textBefore/At/AfterOffset answer for every boundary type and
    // offset (TextSegments.h); {-1, -1} and no text for an offset outside
    // the text.
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    int characterCount() const override;

    // The one selection (index 0) and the caret.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    // Geometry, in screen pixels: the box of the character at offset (empty
    // at the end of the text), and the caret position nearest point.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // The whole text is one run, without attributes of its own: the field
    // draws it in one font and colour. {0, 0} for an empty text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editing, refused where the field is read-only to assistive technology
    // or the offsets are not 0 <= start <= end <= characterCount().
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Field() const;

    // Shows text in place of the field's, as a user's edit would, unless
    // the field is read-only to assistive technology or its validator
    // refuses the text.
    void ReplaceWhole(QString text);
};

}  // namespace orbivane::toolkit
