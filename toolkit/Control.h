#pragma once

#include "toolkit/Fonts.h"

#include <QCursor>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

class QWidget;

namespace orbivane::toolkit {

// What every control of a window offers, over the Qt widget that draws it.
// The widget is a protected base: the window sees only the toolkit's
// members, so it cannot step around a control's own rules (an edit
// field's change event, a label's size) with the Qt member of the same
// purpose; the toolkit's controls build on the widget.
template <typename QtWidgetClass>
class Control : protected QtWidgetClass {
public:
    // parent holds and owns the control: a Form's or a GroupBox's Client().
    explicit Control(QWidget* parent) : QtWidgetClass(parent) {}

    // Puts the control at rectangle, in pixels within its parent.
    void Place(const QRect& rectangle) { this->setGeometry(rectangle); }

    // Draws the control's text in the font at the given logical resolution,
    // in the font's colour where it has one (ApplyFont).
    void SetFont(const FontSpec& design, int pixelsPerInch) { ApplyFont(*this, design, pixelsPerInch); }

    // The name (ASCII) by which the control is found within its window.
    void SetName(std::string_view name) {
        this->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }

    // What assistive technology calls the control (UTF-8), in place of the
    // text that it shows or, for a control without one, the caption of the
    // group that holds it.
    void SetAccessibleName(const std::string& name) { this->setAccessibleName(QString::fromStdString(name)); }

    // What assistive technology tells of the control beyond its name (UTF-8),
    // such as the form of what it takes.
    void SetAccessibleDescription(const std::string& description) {
        this->setAccessibleDescription(QString::fromStdString(description));
    }

    // Shows the pointing hand while the mouse is over the control.
    void ShowHandPointer() { this->setCursor(Qt::PointingHandCursor); }

    // The Qt widget that draws the control, for tests and the toolkit only;
    // the window goes through the members above.
    QtWidgetClass& QtWidget() { return *this; }
    const QtWidgetClass& QtWidget() const { return *this; }
};

}  // namespace orbivane::toolkit
