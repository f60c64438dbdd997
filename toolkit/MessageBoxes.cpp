#include "toolkit/MessageBoxes.h"

#include "toolkit/MessageBox.h"

#include <QApplication>

namespace orbivane::toolkit {
namespace {

void ShowModalBox(MessageBox::Icon icon, const std::string& text) {
    // Owned by the active window, so that the window manager keeps the box
    // above it; it is still placed in the middle of the screen.
    MessageBox box(icon, QString::fromStdString(text), QApplication::activeWindow());
    box.exec();
}

}  // namespace

void ShowMessage(const std::string& text) {
    ShowModalBox(MessageBox::Icon::None, text);
}

void ShowErrorReport(const std::string& text) {
    ShowModalBox(MessageBox::Icon::Stop, text);
}

}  // namespace orbivane::toolkit
