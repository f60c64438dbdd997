#include "toolkit/MessageBoxes.h"

#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

#include <QApplication>

namespace orbivane::toolkit {
namespace {

// The box is a dialog of the main window, transient for it, whether or not
// that window is active (a Wayland compositor need not activate it): the
// window system keeps the box above it, and a compositor that places
// dialogs, as Wayland's do, centres it on its parent where it centres
// dialogs at all. On X11 the box still places itself in the middle of the
// screen. Without a main window shown (the toolkit's tests), the active
// window owns it.
QWidget* Owner() {
    QWidget* mainWindow = Application::MainWindow();
    return mainWindow != nullptr ? mainWindow : QApplication::activeWindow();
}

void ShowModalBox(MessageBox::Icon icon, const std::string& text) {
    MessageBox box(icon, QString::fromStdString(text), Owner());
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
