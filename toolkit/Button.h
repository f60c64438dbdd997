#pragma once

#include <QPushButton>

#include <functional>

namespace orbivane::toolkit {

// A push button clicked with the mouse, or with Space or Enter while it has
// the focus. It is never a default button: Enter in another control does
// not reach it.
class Button : public QPushButton {
public:
    using ClickHandler = std::function<void(QObject* sender)>;

    explicit Button(QWidget* parent);

    void SetOnClick(ClickHandler handler);

private:
    ClickHandler onClick_;
};

}  // namespace orbivane::toolkit
