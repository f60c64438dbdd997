#include "toolkit/Form.h"

#include "toolkit/AccessibleRole.h"
#include "toolkit/WindowFrame.h"
#include "toolkit/WindowIcon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace orbivane::toolkit {

// The Qt window of a form: a scroll area over the client, which tells the
// form when it first becomes active. Assistive technology sees the window
// (a frame, named by its caption), not a scroll area's client.
class Form::Window : public QScrollArea {
public:
    explicit Window(Form& form) : form_(form) { SetAccessibleRole(*this, QAccessible::Window); }
    ~Window() override { ClearAccessibleRole(*this); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !form_.outerSizeFitted_) {
            form_.FitOuterSizeToFrame();
        }
        return QScrollArea::event(event);
    }

private:
    Form& form_;
};

QRect PlaceWithin(const QRect& outer, const QRect& available) {
    const QSize size = outer.size().boundedTo(available.size());
    const int left = std::clamp(outer.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(outer.top(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

Form::Form() : window_(std::make_unique<Window>(*this)), client_(new QWidget) {
    window_->setFrameShape(QFrame::NoFrame);
    window_->setFocusPolicy(Qt::NoFocus);
    window_->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    window_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    window_->setBackgroundRole(QPalette::Button);
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);
    // The client grows with a larger window, so the background fills it,
    // but never shrinks below its controls.
    window_->setWidgetResizable(true);
    window_->setWidget(client_);
}

Form::~Form() = default;

void Form::SetCaption(const std::string& text) {
    window_->setWindowTitle(QString::fromStdString(text));
}

void Form::SetIcon(const std::string& icoPath) {
    window_->setWindowIcon(LoadWindowIcon(QString::fromStdString(icoPath)));
}

void Form::SetFont(const FontSpec& design, int pixelsPerInch) {
    ApplyFont(*window_, design, pixelsPerInch);
}

int Form::PixelsPerInch() const {
    return window_->logicalDpiY();
}

void Form::SetInitialGeometry(const QRect& outerRectangle) {
    initialGeometry_ = outerRectangle;
}

void Form::SetTabOrder(const std::vector<std::string>& controlNames) {
    tabOrder_.clear();
    for (const std::string& name : controlNames) {
        tabOrder_.push_back(client_->findChild<QWidget*>(QString::fromStdString(name)));
    }
    for (std::size_t index = 1; index < tabOrder_.size(); ++index) {
        QWidget::setTabOrder(tabOrder_[index - 1], tabOrder_[index]);
    }
}

QScrollArea& Form::QtWidget() {
    return *window_;
}

const QScrollArea& Form::QtWidget() const {
    return *window_;
}

void Form::FitClientToControls() {
    QRect extent;
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        extent |= control->geometry();
    }
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

// Where the window manager did not state the frame before the window was
// mapped, it is known once the window manager has framed the window, by
// the time the window first becomes active. Without a window manager there
// is no frame, and the client keeps the whole size.
void Form::FitOuterSizeToFrame() {
    outerSizeFitted_ = true;
    const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
    if (!frame.isNull()) {
        window_->resize(placedGeometry_.size() - frame);
    }
}

void Form::ShowAsMainWindow() {
    FitClientToControls();
    const QScreen* screen = QGuiApplication::screenAt(initialGeometry_.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    placedGeometry_ = screen != nullptr ? PlaceWithin(initialGeometry_, screen->availableGeometry()) : initialGeometry_;
    // The window manager is asked for the frame it will draw before the
    // window is mapped, so that the window opens at its outer place and
    // size at once.
    window_->winId();
    const std::optional<QMargins> frame = RequestFrameExtents(*window_);
    if (frame && screen != nullptr) {
        const qreal scale = window_->devicePixelRatio();
        window_->setGeometry(
            ClientRectangle(ToDevicePixels(placedGeometry_, *screen, scale), *frame, *screen, scale, Rounding::Within));
        outerSizeFitted_ = true;
    } else {
        window_->move(placedGeometry_.topLeft());
        window_->resize(placedGeometry_.size());
    }
    window_->show();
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
