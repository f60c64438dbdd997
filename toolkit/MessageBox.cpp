#include "toolkit/MessageBox.h"

#include "toolkit/AccessibleRole.h"
#include "toolkit/Application.h"
#include "toolkit/WindowFrame.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace orbivane::toolkit {
namespace {

// A line of text is at most this many average characters wide, as in a
// printed page; a longer text wraps.
constexpr int LineWidthCharacters = 80;
// Lines of text that the scrollable area shows at once.
constexpr int TextAreaLines = 20;
// A text longer than this is never laid out whole for measuring: it goes
// straight into the scrollable area, which lays out only what it shows.
constexpr qsizetype LongestTextMeasured = 4096;

// The frame that the window manager draws around a top-level window, read
// off a window that it has already framed; none when it has not.
QMargins FrameOf(const QWidget* window) {
    if (window == nullptr || !window->isVisible()) {
        return {};
    }
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QScreen* ScreenFor(const QWidget* owner) {
    return owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

MessageBox::MessageBox(Icon icon, const QString& text, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      icon_(icon),
      text_(text),
      frameEstimate_(FrameOf(owner != nullptr ? owner->window() : nullptr)) {
    setWindowTitle(Application::Title());
    setWindowModality(Qt::ApplicationModal);

    auto* rows = new QVBoxLayout(this);
    // The box takes the size of its contents, which the window manager
    // cannot change: no resize, no maximise.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    auto* message = new QHBoxLayout;
    rows->addLayout(message);
    int iconWidth = 0;
    if (icon == Icon::Stop) {
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
        iconLabel->setAlignment(Qt::AlignTop);
        iconLabel->setAccessibleName(QString::fromUtf8(StopIconAccessibleName));
        message->addWidget(iconLabel, 0, Qt::AlignTop);
        iconWidth = iconSize + message->spacing();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // What the text may take: the available area, less the frame, the
    // margins, the icon and the buttons.
    const QSize available = ScreenFor(owner)->availableGeometry().size().shrunkBy(frameEstimate_);
    const QMargins margins = rows->contentsMargins();
    const int widthLimit = available.width() - margins.left() - margins.right() - iconWidth;
    const int heightLimit =
        available.height() - margins.top() - margins.bottom() - rows->spacing() - buttons->sizeHint().height();
    const int lineWidth = std::min(fontMetrics().averageCharWidth() * LineWidthCharacters, widthLimit);

    if (text.size() <= LongestTextMeasured) {
        ShowTextWhole(lineWidth);
        if (label_->width() > widthLimit || label_->height() > heightLimit) {
            delete label_;
            label_ = nullptr;
        }
    }
    if (label_ == nullptr) {
        ShowTextScrollable(lineWidth, heightLimit);
    }
    message->addWidget(TextWidget());
    rows->addWidget(buttons);
    okButton_->setFocus();
    adjustSize();
}

QWidget* MessageBox::TextWidget() const {
    return label_ != nullptr ? static_cast<QWidget*>(label_) : static_cast<QWidget*>(textArea_);
}

// A label of exactly the size that the text needs, wrapped at lineWidth;
// wider only when a word is longer than a line.
void MessageBox::ShowTextWhole(int lineWidth) {
    label_ = new QLabel(this);
    // Typed text reaches the box through the conversion error: it is shown
    // as it stands, never read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setText(text_);
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, lineWidth, std::numeric_limits<int>::max() / 2),
                                                    Qt::TextWordWrap, text_);
    const int width = std::max(needed.width(), 1);
    label_->setFixedSize(width, label_->heightForWidth(width));
}

void MessageBox::ShowTextScrollable(int width, int heightLimit) {
    textArea_ = new QPlainTextEdit(this);
    textArea_->setReadOnly(true);
    textArea_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Wrapping a line of many thousand characters takes Qt seconds; the area
    // scrolls sideways instead.
    textArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textArea_->setPlainText(text_);
    const int frame = 2 * textArea_->frameWidth();
    const int contentMargins = static_cast<int>(2 * textArea_->document()->documentMargin());
    const int height = TextAreaLines * textArea_->fontMetrics().lineSpacing() + frame + contentMargins;
    textArea_->setFixedSize(width, std::min(height, heightLimit));
}

// The box is placed by its client's corner, which the window manager keeps
// where it is asked to and frames around; a corner asked for the frame
// would be read against a frame that Qt may not know yet.
void MessageBox::CentreOnScreen() {
    const qreal scale = devicePixelRatio();
    const QRectF available = ToDevicePixels(screen()->availableGeometry(), *screen(), scale);
    const QSizeF outer = QSizeF(size()) * scale +
                         QSizeF(placedFrame_.left() + placedFrame_.right(), placedFrame_.top() + placedFrame_.bottom());
    const QPointF corner(std::max(available.center().x() - outer.width() / 2, available.left()),
                         std::max(available.center().y() - outer.height() / 2, available.top()));
    setGeometry(ClientRectangle(QRectF(corner, outer), placedFrame_, *screen(), scale, Rounding::Nearest));
}

// The window manager is asked for the frame it will draw before the box is
// mapped, so that the box appears centred at once; where it does not
// answer, the owner's frame stands in. A box shown again by the window
// system (restored after minimising) stays where it is.
void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    const qreal scale = devicePixelRatio();
    placedFrame_ = RequestFrameExtents(*this).value_or(
        QMargins(qRound(frameEstimate_.left() * scale), qRound(frameEstimate_.top() * scale),
                 qRound(frameEstimate_.right() * scale), qRound(frameEstimate_.bottom() * scale)));
    CentreOnScreen();
}

// Once the box is framed, by the time it first becomes active, the frame
// it has is checked against the one it was placed by: where the window
// manager did not answer beforehand, or drew another frame after all, the
// box is centred once more.
bool MessageBox::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !frameChecked_) {
        frameChecked_ = true;
        const std::optional<QMargins> drawnFrame = StatedFrameExtents(*this);
        if (drawnFrame && *drawnFrame != placedFrame_) {
            placedFrame_ = *drawnFrame;
            CentreOnScreen();
        }
    }
    return QDialog::event(event);
}

// A window manager that offers to minimise a dialog whatever its hints
// (openbox does) hides the owner with it, and with both gone the user is
// left with no window to answer. The box is put back at once.
void MessageBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                activateWindow();
            },
            Qt::QueuedConnection);
    }
}

}  // namespace orbivane::toolkit
