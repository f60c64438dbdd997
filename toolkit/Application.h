#pragma once

#include "toolkit/PlatformStartup.h"
#include "toolkit/RuntimeFolder.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <array>
#include <memory>
#include <string>

namespace orbivane::toolkit {

class Form;

// The application object: initialises Qt, owns the main window and runs the
// event loop. One per process.
class Application {
public:
    // Reads nothing of the command line but the program's path, argv[0]
    // (or without one, the running executable's): the toolkit's own
    // options (-platform, -reverse, -qwindowtitle, ...) are never honoured.
    // Without a usable display the program ends here, with one line on
    // standard error and NoDisplayExitCode.
    Application(int argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The title derived from the executable's real file name; it captions
    // every message box and names the program to the desktop.
    static const QString& Title();

    // Creates the program's one form, its main window, and sets reference
    // to it. The application owns it until the end of the program.
    template <typename T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        mainForm_ = std::move(form);
    }

    // Shows the main window and processes events until it is closed.
    // Returns the program's exit code, 0.
    int Run();

    // The Qt window of the main window while Run() shows it; nullptr
    // before, after, and without an application.
    static QWidget* MainWindow();

private:
    std::string programPath_;
    PlatformStartupGuard startupGuard_;
    RuntimeFolderGuard runtimeFolderGuard_;
    // Qt keeps a reference to the count, the array and the path for its
    // lifetime.
    int qtArgumentCount_ = 1;
    std::array<char*, 2> qtArguments_;
    QApplication qtApplication_;
    QTranslator toolkitTranslation_;
    std::unique_ptr<Form> mainForm_;
};

}  // namespace orbivane::toolkit
