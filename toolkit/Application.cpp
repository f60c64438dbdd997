#include "toolkit/Application.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"

#include <QLibraryInfo>
#include <QStyleFactory>

#include <filesystem>
#include <string>
#include <system_error>

namespace orbivane::toolkit {
namespace {

// Qt's own translation of the texts that the toolkit draws itself (the
// edit fields' context menu, the OK button), into the language of every
// other text of the program. From Qt's translations folder; where it is
// not installed those texts stay in English.
constexpr char ToolkitTranslation[] = "qtbase_pt_BR";

// The style that draws every control.
constexpr char ControlStyle[] = "Fusion";

// Where Linux shows the running executable.
constexpr char RunningExecutableLink[] = "/proc/self/exe";

QString& TitleStorage() {
    static QString title;
    return title;
}

QWidget*& MainWindowStorage() {
    static QWidget* mainWindow = nullptr;
    return mainWindow;
}

// argv[0], or where the system gave none, the running executable's own
// path, so that the program is named by its file either way; empty when
// neither is known.
std::string ProgramPath(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr && *argv[0] != '\0') {
        return argv[0];
    }
    std::error_code unreadable;
    return std::filesystem::read_symlink(RunningExecutableLink, unreadable).string();
}

}  // namespace

Application::Application(int argc, char** argv)
    : programPath_(ProgramPath(argc, argv)),
      startupGuard_(programPath_.c_str()),
      qtArguments_{programPath_.data(), nullptr},
      qtApplication_(qtArgumentCount_, qtArguments_.data()) {
    runtimeFolderGuard_.End();
    startupGuard_.End();
    // applicationFilePath() resolves the running executable itself, so a
    // link to the program does not rename it.
    TitleStorage() = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(TitleStorage());
    // Qt's own style, whatever style the desktop's theme would choose: the
    // toolkit draws its controls the same on every machine, as it does
    // with its default font, and the windows' fixed layouts and the message
    // boxes' sizes rest on this style's frames and margins.
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(ControlStyle)));
    SetApplicationDefaultFont();
    if (toolkitTranslation_.load(QString::fromLatin1(ToolkitTranslation),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&toolkitTranslation_);
    }
}

Application::~Application() = default;

const QString& Application::Title() {
    return TitleStorage();
}

QWidget* Application::MainWindow() {
    return MainWindowStorage();
}

int Application::Run() {
    if (mainForm_) {
        MainWindowStorage() = &mainForm_->QtWidget();
        mainForm_->ShowAsMainWindow();
        QApplication::exec();
        MainWindowStorage() = nullptr;
    }
    return 0;
}

}  // namespace orbivane::toolkit
