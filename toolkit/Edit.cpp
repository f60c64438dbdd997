#include "toolkit/Edit.h"

#include "toolkit/EventDispatch.h"

#include <limits>

namespace orbivane::toolkit {
namespace {

// QLineEdit's own default of 32767 would cut a longer paste without a word;
// the largest length it takes is the largest int.
constexpr int LongestTextCharacters = std::numeric_limits<int>::max();

}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(LongestTextCharacters);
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
