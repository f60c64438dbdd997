#pragma once

#include <QAccessible>

class QLineEdit;
class QWidget;

namespace orbivane::toolkit {

// What assistive technology calls the stop icon of an error report.
inline constexpr char StopIconAccessibleName[] = "Erro";

// Gives widget the accessible role role in place of the one that Qt derives
// from its Qt class: a picture drawn by a plain widget is a graphic, not a
// filler; a window drawn by a scroll area is a window (AT-SPI's frame), not
// a client area. Holds for every later question of assistive technology,
// also where it asked about the widget before. The widget's destructor
// calls ClearAccessibleRole, so that Qt's own guard against widgets being
// destroyed applies again.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Has assistive technology see field through the toolkit's own interface
// for edit fields (AccessibleEdit), from the next question on.
void UseAccessibleEdit(QLineEdit& field);

// Gives widget back the role that Qt derives from its Qt class.
void ClearAccessibleRole(QWidget& widget);

}  // namespace orbivane::toolkit
