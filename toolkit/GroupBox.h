#pragma once

#include "toolkit/Control.h"

#include <QGroupBox>

#include <string>

namespace orbivane::toolkit {

// A captioned frame. Its controls are placed relative to its outer top-left
// corner, caption included; it never takes the focus itself.
class GroupBox : public Control<QGroupBox> {
public:
    explicit GroupBox(QWidget* parent) : Control(parent) { setFocusPolicy(Qt::NoFocus); }

    // Shows text (UTF-8) as the frame's caption.
    void SetCaption(const std::string& text) { setTitle(QString::fromStdString(text)); }

    // The parent to give the controls that the frame holds.
    QWidget* Client() { return this; }
};

}  // namespace orbivane::toolkit
