#pragma once

#include <QLineEdit>

#include <functional>
#include <string>

namespace orbivane::toolkit {

// A single-line edit field. Its change event runs synchronously on every
// change of its text, whether typed, pasted, cut, deleted, undone or
// written by the program; writing the text it already shows does nothing.
class Edit : public QLineEdit {
public:
    using ChangeHandler = std::function<void(QObject* sender)>;

    explicit Edit(QWidget* parent);

    // The text as UTF-8.
    std::string Text() const;

    // Shows text (UTF-8), unless the field already shows exactly that.
    void SetText(const std::string& text);

    // Bound after the initial text is set, so that text raises no event.
    void SetOnChange(ChangeHandler handler);

private:
    ChangeHandler onChange_;
};

}  // namespace orbivane::toolkit
