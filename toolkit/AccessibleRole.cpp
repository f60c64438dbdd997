#include "toolkit/AccessibleRole.h"

#include "toolkit/AccessibleEdit.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace orbivane::toolkit {
namespace {

// The role that the toolkit gave a widget, kept on the widget itself.
constexpr char RoleProperty[] = "orbivaneAccessibleRole";
// Set on the toolkit's edit fields.
constexpr char EditProperty[] = "orbivaneAccessibleEdit";

// Qt asks the factories installed last first, and under every class name
// of the object from the most derived one up: this factory answers for the
// toolkit's edit fields and for a widget with a role of the toolkit's
// before Qt's own factory is asked. Widgets without one, among them those
// being destroyed, are left to Qt: an edit field stops being a QLineEdit
// to qobject_cast once its destruction reaches QWidget's.
QAccessibleInterface* ToolkitInterface(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (auto* field = qobject_cast<QLineEdit*>(object); field != nullptr && field->property(EditProperty).toBool()) {
        return new AccessibleEdit(field);
    }
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

// Qt keeps the interface that it made first for each object, and makes one
// as soon as a widget gets its parent, before the toolkit's constructor
// could give it a role; that interface is dropped, to be made again, by the
// factory, on the next question.
void ForgetInterface(QWidget& widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
    // Installing an installed factory again changes nothing.
    QAccessible::installFactory(ToolkitInterface);
    widget.setProperty(RoleProperty, static_cast<int>(role));
    ForgetInterface(widget);
}

void UseAccessibleEdit(QLineEdit& field) {
    QAccessible::installFactory(ToolkitInterface);
    field.setProperty(EditProperty, true);
    ForgetInterface(field);
}

void ClearAccessibleRole(QWidget& widget) {
    widget.setProperty(RoleProperty, QVariant());
    ForgetInterface(widget);
}

}  // namespace orbivane::toolkit
