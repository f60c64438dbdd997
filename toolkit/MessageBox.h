#pragma once

#include <QDialog>
#include <QMargins>
#include <QString>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;

namespace orbivane::toolkit {

// A modal box with one text and a single OK button, with the stop icon or
// none, captioned with the application title. It is a dialog of its owner
// with neither a minimise nor a maximise button (and where the window
// manager minimises it regardless, it comes back), it is never larger than
// the available area of its screen, and it is centred there, frame
// included, on the size it finally has. A text too long to show whole on
// the screen is shown in a scrollable, selectable text area; the OK button
// always stays in view.
class MessageBox : public QDialog {
public:
    enum class Icon { None, Stop };

    // owner may be nullptr; the box is then centred on the primary screen.
    MessageBox(Icon icon, const QString& text, QWidget* owner);

    Icon Kind() const { return icon_; }
    const QString& Text() const { return text_; }
    QAbstractButton* OkButton() const { return okButton_; }

    // Whether the text sits in the scrollable text area rather than in a
    // plain label, and that widget.
    bool ScrollsText() const { return textArea_ != nullptr; }
    QWidget* TextWidget() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowTextWhole(int lineWidth);
    void ShowTextScrollable(int width, int heightLimit);
    void CentreOnScreen();

    Icon icon_;
    QString text_;
    // The owner's frame, in Qt's coordinates, until the box has its own.
    QMargins frameEstimate_;
    // The frame the box was last placed by, in device pixels.
    QMargins placedFrame_;
    bool frameChecked_ = false;
    QLabel* label_ = nullptr;
    QPlainTextEdit* textArea_ = nullptr;
    QAbstractButton* okButton_ = nullptr;
};

}  // namespace orbivane::toolkit
