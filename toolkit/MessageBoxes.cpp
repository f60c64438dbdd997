#include "toolkit/MessageBoxes.h"

#include "toolkit/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace orbivane::toolkit {
namespace {

void ShowModalBox(QMessageBox::Icon icon, const std::string& text) {
    // Owned by the active window, so that the window manager keeps the box
    // above it; it is still placed in the middle of the screen.
    QMessageBox box(icon, Application::Title(), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Typed text reaches these boxes through the conversion error: it is
    // shown as it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

}  // namespace

void ShowMessage(const std::string& text) {
    ShowModalBox(QMessageBox::NoIcon, text);
}

void ShowErrorReport(const std::string& text) {
    ShowModalBox(QMessageBox::Critical, text);
}

}  // namespace orbivane::toolkit
