#include "toolkit/AccessibilityBus.h"
#include "toolkit/Application.h"
#include "toolkit/PlatformStartup.h"
#include "window/Unit1.h"

#include <QGuiApplication>

// The desktop entry that resources/CMakeLists.txt installs,
// orbivane.desktop, by which desktops know the window as this program's.
constexpr char DesktopEntryName[] = "orbivane";

int main(int argc, char** argv) {
    // A window on the desktop, and nothing else: no VNC server, frame
    // buffer or screen in memory, and no input plugin that the environment
    // names.
    orbivane::toolkit::KeepToTheDesktop(argc > 0 ? argv[0] : nullptr);
    // A stopped accessibility bus would hold the window back for good.
    orbivane::toolkit::KeepAccessibilityBusFromHolding(argc > 0 ? argv[0] : nullptr);
    orbivane::toolkit::Application application(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    application.CreateForm(orbivane::Form1);
    return application.Run();
}
