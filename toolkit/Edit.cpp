#include "toolkit/Edit.h"

#include "toolkit/EventDispatch.h"

namespace orbivane::toolkit {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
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

void Edit::SetOnChange(ChangeHandler handler) {
    onChange_ = std::move(handler);
}

}  // namespace orbivane::toolkit
