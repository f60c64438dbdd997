#pragma once

#include <string>

class QWidget;

namespace orbivane::toolkit {

// A polite announcement on a window: a message that a screen reader speaks
// once each time it is announced, without taking the focus from where the
// user is. It draws nothing and takes no Tab stop; assistive technology
// sees it as a notification of the window, named by the last message.
class Announcement {
public:
    // parent holds and owns the announcement's widget: a Form's Client().
    explicit Announcement(QWidget* parent);
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

    // Whether any assistive technology listens to the application (Qt's
    // accessibility is active): a caller can leave out the making of a
    // message that no one would hear.
    static bool Heard();

    // Has screen readers speak text (UTF-8) once: names the notification
    // by text and tells assistive technology that it shows, at once while
    // the window is active, else once the window is active again and has
    // its focus back. Costs a name change and one event; Qt drops the event
    // at once while no assistive technology listens.
    void Announce(const std::string& text);

private:
    class Notification;

    Notification* notification_;
};

}  // namespace orbivane::toolkit
