#include "toolkit/Announcement.h"

#include "toolkit/AccessibleRole.h"

#include <QAccessible>
#include <QEvent>
#include <QMetaObject>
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

// The notification. Where its window is not active when a message comes
// (the user has just closed a message box, and the window manager has yet
// to give the window back), the message waits for the window's activation
// and for the focus that comes with it: a screen reader speaks the window
// and the focused control when they come back, and would cut a message
// spoken before them short.
class Announcement::Notification : public Unseen {
public:
    explicit Notification(QWidget* parent) : Unseen(parent, QAccessible::Notification) {}

    void Announce(const QString& text) {
        setAccessibleName(text);
        if (window()->isActiveWindow()) {
            TellShown();
        } else if (!waiting_) {
            waiting_ = true;
            window()->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            waiting_ = false;
            // Qt gives the focus after the activation's events.
            QMetaObject::invokeMethod(
                this, [this] { TellShown(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Qt 6.4 offers no announcement event of its own on AT-SPI. A
    // notification that shows is what screen readers speak wherever the
    // focus is (Orca speaks its name when object:state-changed:showing
    // arrives for it), and Qt's bridge sends that event for ObjectShow. The
    // widget itself stays hidden, so that nothing on the screen changes;
    // only the event tells of the message.
    void TellShown() {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    bool waiting_ = false;
};

// The notification sits in a status bar of its own: a screen reader reads
// a status bar's notification as the message alone, where it would
// otherwise say "notification" before every result.
Announcement::Announcement(QWidget* parent)
    : notification_(new Notification(new Unseen(parent, QAccessible::StatusBar))) {}

bool Announcement::Heard() {
    return QAccessible::isActive();
}

void Announcement::Announce(const std::string& text) {
    notification_->Announce(QString::fromStdString(text));
}

}  // namespace orbivane::toolkit
