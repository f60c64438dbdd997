#include "toolkit/Form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace orbivane::toolkit {

QRect PlaceWithin(const QRect& outer, const QRect& available) {
    const QSize size = outer.size().boundedTo(available.size());
    const int left = std::clamp(outer.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(outer.top(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

Form::Form() : client_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);
    // The client grows with a larger window, so the background fills it,
    // but never shrinks below its controls.
    setWidgetResizable(true);
    setWidget(client_);
}

void Form::SetInitialGeometry(const QRect& outerRectangle) {
    initialGeometry_ = outerRectangle;
}

void Form::SetTabOrder(const std::vector<QWidget*>& controls) {
    tabOrder_ = controls;
    for (std::size_t index = 1; index < controls.size(); ++index) {
        QWidget::setTabOrder(controls[index - 1], controls[index]);
    }
}

void Form::FitClientToControls() {
    QRect extent;
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        extent |= control->geometry();
    }
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

// The frame is known only once the window manager has framed the window,
// which it has done by the time the window first becomes active. Without a
// window manager there is no frame, and the client keeps the whole size.
void Form::FitOuterSizeToFrame() {
    outerSizeFitted_ = true;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isNull()) {
        resize(placedGeometry_.size() - frame);
    }
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !outerSizeFitted_) {
        FitOuterSizeToFrame();
    }
    return QScrollArea::event(event);
}

void Form::ShowAsMainWindow() {
    FitClientToControls();
    const QScreen* screen = QGuiApplication::screenAt(initialGeometry_.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    placedGeometry_ = screen != nullptr ? PlaceWithin(initialGeometry_, screen->availableGeometry()) : initialGeometry_;
    move(placedGeometry_.topLeft());
    resize(placedGeometry_.size());
    show();
    if (!tabOrder_.empty()) {
        // Entering a field from the keyboard selects its text, and the
        // start-up focus counts as such an entry.
        if (auto* field = qobject_cast<QLineEdit*>(tabOrder_.front())) {
            field->selectAll();
        }
        tabOrder_.front()->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace orbivane::toolkit
