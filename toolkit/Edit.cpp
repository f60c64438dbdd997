#include "toolkit/Edit.h"

#include "toolkit/EventDispatch.h"

#include <QValidator>

#include <limits>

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

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthBound(this));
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
