#pragma once

#include "toolkit/Control.h"

#include <QPushButton>

#include <functional>
#include <string>

namespace orbivane::toolkit {

// A push button clicked with the mouse, or with Space or Enter while it has
// the focus. It is never a default button: Enter in another control does
// not reach it.
class Button : public Control<QPushButton> {
public:
    using ClickHandler = std::function<void(QObject* sender)>;

    explicit Button(QWidget* parent);

    // Shows text (UTF-8) on the button.
    void SetCaption(const std::string& text);

    void SetOnClick(ClickHandler handler);

private:
    ClickHandler onClick_;
};

}  // namespace orbivane::toolkit
