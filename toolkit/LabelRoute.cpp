#include "toolkit/LabelRoute.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace orbivane::toolkit {

// The shortcut belongs to the form's window, so that the key works from
// every control in it, the labels included; the keys within the labels
// are taken before the labels see them, as Tab is before Qt moves the
// focus along the Tab order.
LabelRoute::LabelRoute(Form& form, std::vector<Label*> labels, const QKeySequence& enterKey)
    : QObject(&form.QtWidget()), labels_(std::move(labels)) {
    auto* shortcut = new QShortcut(enterKey, &form.QtWidget());
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &LabelRoute::Toggle);
    for (Label* label : labels_) {
        label->QtWidget().installEventFilter(this);
    }
}

// The route ends as well when the focus leaves the labels another way (a
// click elsewhere), but not for a context menu or another window.
bool LabelRoute::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            IndexOf(QApplication::focusWidget()) == labels_.size()) {
            returnTo_ = nullptr;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const std::size_t index = IndexOf(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers != Qt::NoModifier) {
            return false;
        }
        if (key->key() == Qt::Key_Up && index > 0) {
            labels_[index - 1]->TakeKeyboardFocus();
        } else if (key->key() == Qt::Key_Down && index + 1 < labels_.size()) {
            labels_[index + 1]->TakeKeyboardFocus();
        }
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A label that the mouse chose leaves Tab to the Tab order.
        if (returnTo_ == nullptr) {
            return false;
        }
        Leave();
        return true;
    default:
        return false;
    }
}

void LabelRoute::Toggle() {
    if (returnTo_ != nullptr && IndexOf(QApplication::focusWidget()) < labels_.size()) {
        Leave();
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    returnTo_ = IndexOf(focused) < labels_.size() ? nullptr : focused;
    labels_.front()->TakeKeyboardFocus();
}

// The control that had the focus may have gone since (it is kept by a
// guarded pointer); the focus then stays where it is.
void LabelRoute::Leave() {
    QWidget* target = returnTo_;
    returnTo_ = nullptr;
    if (target != nullptr) {
        target->setFocus(Qt::ShortcutFocusReason);
    }
}

std::size_t LabelRoute::IndexOf(const QObject* widget) const {
    const auto found = std::ranges::find_if(labels_, [widget](Label* label) { return &label->QtWidget() == widget; });
    return static_cast<std::size_t>(found - labels_.begin());
}

}  // namespace orbivane::toolkit
