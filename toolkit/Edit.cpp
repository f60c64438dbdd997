#include "toolkit/Edit.h"

#include "toolkit/AccessibleEdit.h"
#include "toolkit/AccessibleRole.h"
#include "toolkit/EventDispatch.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QValidator>

#include <limits>
#include <memory>

namespace orbivane::toolkit {
namespace {

// Refuses, whole, any edit that would make the text longer than
// LongestTextCharacters. QLineEdit's own maximum length would instead cut
// a paste where it overflows and keep the start, a different text, without
// a word.
class LengthBound : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& /*position*/) const override {
        return text.size() <= LongestTextCharacters ? Acceptable : Invalid;
    }
};

}  // namespace

Edit::Edit(QWidget* parent) : Control(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthBound(this));
    UseAccessibleEdit(*this);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange_) {
            Dispatch([this] { onChange_(this); });
        }
    });
}

std::string Edit::Text() const {
    return text().toStdString();
}

void Edit::SetText(const std::string& text) {
    const QString newText = QString::fromStdString(text);
    if (newText != QLineEdit::text()) {
        setText(newText);
    }
}

void Edit::MoveCaretToStart() {
    setCursorPosition(0);
}

void Edit::SetLinkLook() {
    setFrame(false);
    QPalette look = palette();
    look.setColor(QPalette::Base, look.color(QPalette::Midlight));
    setPalette(look);
}

void Edit::SetReadOnlyToAssistiveTechnology() {
    toolkit::SetReadOnlyToAssistiveTechnology(*this);
}

void Edit::SetOnChange(ChangeHandler handler) {
    onChange_ = std::move(handler);
}

bool Edit::InsertionFits(qsizetype inserted, qsizetype replaced) const {
    if (text().size() - replaced + inserted <= LongestTextCharacters) {
        return true;
    }
    QApplication::beep();
    return false;
}

bool Edit::PasteFits(QClipboard::Mode mode) const {
    return InsertionFits(QGuiApplication::clipboard()->text(mode).size(), selectedText().size());
}

void Edit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !PasteFits(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The paste action is the one that Qt connected to the field's paste
    // slot, whatever the language of its label; it goes through the check
    // instead.
    // An invalid slot would stand for every slot of the field, so a Qt
    // without that slot finds no action at all.
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    const QMetaMethod pasteSlot =
        QLineEdit::staticMetaObject.method(QLineEdit::staticMetaObject.indexOfSlot("paste()"));
    for (QAction* action : menu->actions()) {
        if (pasteSlot.isValid() && disconnect(action, triggered, this, pasteSlot)) {
            connect(action, &QAction::triggered, this, [this] {
                if (PasteFits(QClipboard::Clipboard)) {
                    paste();
                }
            });
        }
    }
    menu->exec(event->globalPos());
}

void Edit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !PasteFits(QClipboard::Selection)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A drop inserts at the drop point and replaces nothing, but a move of the
// field's own selection only takes it from one place to another.
void Edit::dropEvent(QDropEvent* event) {
    const qsizetype dropped = event->mimeData()->text().size();
    const bool ownMove = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (!InsertionFits(dropped, ownMove ? dropped : 0)) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

}  // namespace orbivane::toolkit
