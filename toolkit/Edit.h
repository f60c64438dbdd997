#pragma once

#include "toolkit/Control.h"

#include <QClipboard>
#include <QLineEdit>

#include <functional>
#include <string>

namespace orbivane::toolkit {

// The longest text, in UTF-16 units, that an edit field takes: the longest
// at which the window still answers a keystroke within 100 ms and a click
// of its calculate command within 1 s (bench/edit_length_bench.cpp). An
// edit by the user that would make the text longer is refused whole.
inline constexpr int LongestTextCharacters = 100'000;

// A single-line edit field. Its change event runs synchronously on every
// change of its text, whether typed, pasted, cut, deleted, undone or
// written by the program; writing the text it already shows does nothing.
class Edit : public Control<QLineEdit> {
public:
    using ChangeHandler = std::function<void(QObject* sender)>;

    explicit Edit(QWidget* parent);

    // The text as UTF-8.
    std::string Text() const;

    // Shows text (UTF-8), unless the field already shows exactly that.
    void SetText(const std::string& text);

    // Puts the caret before the first character, so that a text wider than
    // the field shows from its start.
    void MoveCaretToStart();

    // Draws the field as an address to read: without its border, on the
    // light face colour (the palette's midlight) in place of a field's
    // white.
    void SetLinkLook();

    // Tells assistive technology that the field is only for reading: it is
    // read-only and not editable there, and refuses edits from there. For
    // the user it stays as it was: keys, caret, selection, copy and the
    // change event all work as before.
    void SetReadOnlyToAssistiveTechnology();

    // Bound after the initial text is set, so that text raises no event.
    void SetOnChange(ChangeHandler handler);

protected:
    // A paste or a drop that would pass LongestTextCharacters is refused
    // before Qt inserts it, with the system's beep so that the user knows
    // why nothing happened: Qt records an undo step for every character it
    // inserts, so inserting ten million only to take them out again would
    // hold the window for about a second and hundreds of megabytes. The
    // paste shortcut, the context menu's paste, the middle button's paste
    // of the selection and a drop are checked so; a refused drop is not
    // accepted, so its source keeps what was dragged.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether inserted UTF-16 units in place of replaced ones keep the text
    // within LongestTextCharacters; beeps where they do not.
    bool InsertionFits(qsizetype inserted, qsizetype replaced) const;

    // Whether the text of the clipboard in that mode fits in place of the
    // selection; beeps where it does not.
    bool PasteFits(QClipboard::Mode mode) const;

    ChangeHandler onChange_;
};

}  // namespace orbivane::toolkit
