#pragma once

#include "toolkit/Form.h"
#include "toolkit/Label.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <vector>

namespace orbivane::toolkit {

// A way from the keyboard to selectable labels that Tab never visits, the
// Tab order left as it is. The entry key, anywhere in the form, gives the
// first label the keyboard focus (Label::TakeKeyboardFocus); there Up and
// Down move to the label before or after it (no further than the first or
// the last), and Escape, Tab, Shift+Tab or the entry key again give the
// focus back to the control that had it before the entry key. In a label
// that a click chose, Tab keeps to the Tab order and the entry key goes
// to the first label.
class LabelRoute : public QObject {
public:
    // labels: selectable (Label::SetSelectable), in reading order, at
    // least one, all within form. The form's window owns the route (create
    // it with new). enterKey: a key that no control of form uses.
    LabelRoute(Form& form, std::vector<Label*> labels, const QKeySequence& enterKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Toggle();
    void Leave();
    // The index of the label drawn by widget, or labels_.size() for none.
    std::size_t IndexOf(const QObject* widget) const;

    std::vector<Label*> labels_;
    // While the route holds the focus: the control to give it back to.
    QPointer<QWidget> returnTo_;
};

}  // namespace orbivane::toolkit
