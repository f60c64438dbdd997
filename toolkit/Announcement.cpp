#include "toolkit/Announcement.h"

#include "toolkit/AccessibleRole.h"

#include <QAccessible>
#include <QWidget>

namespace orbivane::toolkit {
namespace {

// The widget that carries the message: hidden, of no size (so a form's
// extent of controls never counts it), out of the focus chain. It clears
// the role that it was given as it goes.
class Carrier : public QWidget {
public:
    explicit Carrier(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
        SetAccessibleRole(*this, QAccessible::Notification);
    }
    ~Carrier() override { ClearAccessibleRole(*this); }
    Carrier(const Carrier&) = delete;
    Carrier& operator=(const Carrier&) = delete;
};

}  // namespace

Announcement::Announcement(QWidget* parent) : widget_(new Carrier(parent)) {}

// Qt 6.4 offers no announcement event of its own on AT-SPI. A notification
// that shows is what screen readers speak wherever the focus is (Orca
// speaks its name when object:state-changed:showing arrives for it), and
// Qt's bridge sends that event for ObjectShow. The widget itself stays
// hidden, so that nothing on the screen changes; only the event tells of
// the message.
void Announcement::Announce(const std::string& text) {
    if (!QAccessible::isActive()) {
        return;
    }
    widget_->setAccessibleName(QString::fromStdString(text));
    QAccessibleEvent shown(widget_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace orbivane::toolkit
