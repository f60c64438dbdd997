#include "toolkit/Announcement.h"

#include "toolkit/AccessibleRole.h"

#include <QAccessible>
#include <QWidget>

namespace orbivane::toolkit {
namespace {

// A widget that draws nothing and is seen only by assistive technology, in
// the role given: hidden, of no size (so a form's extent of controls never
// counts it), out of the focus chain. It clears its role as it goes.
class Unseen : public QWidget {
public:
    Unseen(QWidget* parent, QAccessible::Role role) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
        SetAccessibleRole(*this, role);
    }
    ~Unseen() override { ClearAccessibleRole(*this); }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
};

}  // namespace

// The notification sits in a status bar of its own: a screen reader reads
// a status bar's notification as the message alone, where it would
// otherwise say "notification" before every result.
Announcement::Announcement(QWidget* parent)
    : widget_(new Unseen(new Unseen(parent, QAccessible::StatusBar), QAccessible::Notification)) {}

// Qt 6.4 offers no announcement event of its own on AT-SPI. A notification
// that shows is what screen readers speak wherever the focus is (Orca
// speaks its name when object:state-changed:showing arrives for it), and
// Qt's bridge sends that event for ObjectShow. The widget itself stays
// hidden, so that nothing on the screen changes; only the event tells of
// the message.
void Announcement::Announce(const std::string& text) {
    widget_->setAccessibleName(QString::fromStdString(text));
    QAccessibleEvent shown(widget_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace orbivane::toolkit
