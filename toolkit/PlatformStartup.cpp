#include "toolkit/PlatformStartup.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace orbivane::toolkit {
namespace {

// Qt's platform when QT_QPA_PLATFORM does not name one.
constexpr std::string_view DefaultPlatform = "xcb";

// What the messages call a program whose path is unknown: "programa: ...
// Execute o programa numa sessão gráfica".
constexpr char UnnamedProgram[] = "programa";

std::string Printable(std::string_view text) {
    std::string shown(text);
    for (char& character : shown) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) {
            character = '?';
        }
    }
    return shown;
}

struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

// The state of the one guard in force. Qt calls the handler with no
// context of ours, so it lives here.
struct GuardState {
    std::string ProgramName = UnnamedProgram;
    QList<HeldMessage> Held;
};

GuardState& State() {
    static GuardState state;
    return state;
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string line =
            NoDisplayMessage(State().ProgramName, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        // Nothing half-built is unwound: the program has shown nothing yet.
        std::_Exit(NoDisplayExitCode);
    }
    State().Held.push_back({type, QByteArray(context.category != nullptr ? context.category : ""), text});
}

}  // namespace

std::string NoDisplayMessage(std::string_view programName, const char* platformVariable, const char* displayVariable) {
    const std::string program = Printable(programName);
    const std::string_view platformSetting = platformVariable != nullptr ? platformVariable : "";
    const std::string_view platform =
        platformSetting.empty() ? DefaultPlatform : platformSetting.substr(0, platformSetting.find(':'));
    if (platform != DefaultPlatform) {
        return program + ": não foi possível iniciar a plataforma gráfica \"" + Printable(platform) +
               "\" (QT_QPA_PLATFORM=" + Printable(platformSetting) + "). Execute o " + program +
               " numa sessão gráfica que a ofereça, ou remova QT_QPA_PLATFORM para usar o X11.";
    }
    if (displayVariable == nullptr || *displayVariable == '\0') {
        return program + ": não há tela gráfica para abrir a janela: a variável DISPLAY não está definida. Execute o " +
               program + " numa sessão gráfica, ou defina DISPLAY (por exemplo, DISPLAY=:0).";
    }
    return program + ": não foi possível conectar à tela gráfica DISPLAY=" + Printable(displayVariable) +
           ". Execute o " + program + " numa sessão gráfica, ou defina DISPLAY com uma tela em funcionamento.";
}

PlatformStartupGuard::PlatformStartupGuard(const char* executablePath) {
    if (executablePath != nullptr && *executablePath != '\0') {
        const std::string_view path(executablePath);
        State().ProgramName = std::string(path.substr(path.find_last_of('/') + 1));
    }
    State().Held.clear();
    previousHandler_ = qInstallMessageHandler(HoldOrEnd);
}

PlatformStartupGuard::~PlatformStartupGuard() {
    End();
}

void PlatformStartupGuard::End() {
    if (ended_) {
        return;
    }
    ended_ = true;
    qInstallMessageHandler(previousHandler_);
    const QList<HeldMessage> held = std::move(State().Held);
    State().Held.clear();
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
        qt_message_output(message.Type, context, message.Text);
    }
}

}  // namespace orbivane::toolkit
