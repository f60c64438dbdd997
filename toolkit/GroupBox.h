#pragma once

#include <QGroupBox>

namespace orbivane::toolkit {

// A captioned frame. Its controls are placed relative to its outer top-left
// corner, caption included; it never takes the focus itself.
class GroupBox : public QGroupBox {
public:
    explicit GroupBox(QWidget* parent) : QGroupBox(parent) { setFocusPolicy(Qt::NoFocus); }
};

}  // namespace orbivane::toolkit
