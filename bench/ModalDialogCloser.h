#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <chrono>

namespace orbivane::bench {

// Every text a dialog shows in its labels and text areas, whatever its
// class: a QMessageBox's text is one of its labels.
inline QStringList ShownTexts(const QDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QPlainTextEdit* area : dialog.findChildren<QPlainTextEdit*>()) {
        texts << area->toPlainText();
    }
    for (const QTextEdit* area : dialog.findChildren<QTextEdit*>()) {
        texts << area->toPlainText();
    }
    return texts;
}

// Closes every dialog as soon as it is shown, by rejecting it from its own
// event loop as Escape would, so that a modal box of any class (a
// QMessageBox or a dialog of our own) returns control without a user. While
// it exists it counts the dialogs shown; on request it keeps the texts of
// the next one, and how long reading them took, so that a timing can leave
// that out.
class ModalDialogCloser : public QObject {
public:
    ModalDialogCloser() { qApp->installEventFilter(this); }
    ~ModalDialogCloser() override { qApp->removeEventFilter(this); }
    ModalDialogCloser(const ModalDialogCloser&) = delete;
    ModalDialogCloser& operator=(const ModalDialogCloser&) = delete;

    // How many dialogs have been shown, and closed, so far.
    int ShownCount() const { return shownCount_; }

    // Keeps ShownTexts of the next dialog shown.
    void KeepTextsOfNext() { keepTexts_ = true; }

    // The texts kept by KeepTextsOfNext, or none.
    const QStringList& KeptTexts() const { return keptTexts_; }

    // How long reading the kept texts took, in seconds: a text area's text
    // is copied, a label's is shared.
    double SecondsReadingTexts() const { return secondsReadingTexts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                ++shownCount_;
                if (keepTexts_) {
                    const auto start = std::chrono::steady_clock::now();
                    keptTexts_ = ShownTexts(*dialog);
                    secondsReadingTexts_ =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    keepTexts_ = false;
                }
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int shownCount_ = 0;
    bool keepTexts_ = false;
    QStringList keptTexts_;
    double secondsReadingTexts_ = 0;
};

}  // namespace orbivane::bench
