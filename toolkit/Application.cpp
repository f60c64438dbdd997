#include "toolkit/Application.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"

#include <QStyleFactory>

namespace orbivane::toolkit {
namespace {

QString& TitleStorage() {
    static QString title;
    return title;
}

}  // namespace

Application::Application(int& argc, char** argv) : qtApplication_(argc, argv) {
    // applicationFilePath() resolves the running executable itself, so a
    // link to the program does not rename it.
    TitleStorage() = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(TitleStorage());
    QGuiApplication::setDesktopFileName(QStringLiteral("orbivane"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    RegisterFaceSubstitutes();
}

Application::~Application() = default;

const QString& Application::Title() {
    return TitleStorage();
}

int Application::Run() {
    if (mainForm_) {
        mainForm_->ShowAsMainWindow();
        QApplication::exec();
    }
    return 0;
}

}  // namespace orbivane::toolkit
