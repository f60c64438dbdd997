#include "toolkit/Button.h"

#include "toolkit/EventDispatch.h"

namespace orbivane::toolkit {

Button::Button(QWidget* parent) : Control(parent) {
    // Outside a dialog, auto-default only lets Enter click the button while
    // it has the focus; no other control forwards Enter to it.
    setAutoDefault(true);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_) {
            Dispatch([this] { onClick_(this); });
        }
    });
}

void Button::SetCaption(const std::string& text) {
    setText(QString::fromStdString(text));
}

void Button::SetOnClick(ClickHandler handler) {
    onClick_ = std::move(handler);
}

}  // namespace orbivane::toolkit
