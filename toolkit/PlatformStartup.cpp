#include "toolkit/PlatformStartup.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace orbivane::toolkit {
namespace {

// Qt's platform when QT_QPA_PLATFORM does not name one.
constexpr std::string_view DefaultPlatform = "xcb";

// What the messages call a program whose path is unknown: "programa: ...
// Execute o programa numa sessão gráfica".
constexpr char UnnamedProgram[] = "programa";

// The platforms that open a window on a desktop: X11's, and the Wayland
// client's in each of its kinds of drawing.
constexpr std::string_view DesktopPlatforms[] = {
    "xcb", "wayland", "wayland-egl", "wayland-brcm", "wayland-xcomposite-egl", "wayland-xcomposite-glx",
};

// Qt's choices in QT_QPA_PLATFORM, and the name and options in each.
constexpr char ChoiceSeparator = ';';
constexpr char OptionSeparator = ':';

// The variable whose generic plugins Qt would load at start.
constexpr char GenericPluginsVariable[] = "QT_QPA_GENERIC_PLUGINS";

// The parts of text between separators, empty ones left out, as Qt reads
// them.
std::vector<std::string_view> Parts(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// The first platform of QT_QPA_PLATFORM that opens no window on a desktop,
// lower-cased as Qt looks it up; empty when there is none.
std::string FirstNonDesktopPlatform(std::string_view platformVariable) {
    for (const std::string_view choice : Parts(platformVariable, ChoiceSeparator)) {
        const std::vector<std::string_view> nameAndOptions = Parts(choice, OptionSeparator);
        if (nameAndOptions.empty()) {
            continue;
        }
        std::string name(nameAndOptions.front());
        std::ranges::transform(name, name.begin(),
                               [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
        if (std::ranges::find(DesktopPlatforms, name) == std::end(DesktopPlatforms)) {
            return name;
        }
    }
    return {};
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

std::string ProgramName(const char* executablePath) {
    if (executablePath == nullptr || *executablePath == '\0') {
        return UnnamedProgram;
    }
    const std::string_view path(executablePath);
    return std::string(path.substr(path.find_last_of('/') + 1));
}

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

bool NamesOnlyDesktopPlatforms(const char* platformVariable) {
    return platformVariable == nullptr || FirstNonDesktopPlatform(platformVariable).empty();
}

std::string NotADesktopMessage(std::string_view programName, std::string_view platformVariable) {
    const std::string program = Printable(programName);
    return program + ": a plataforma gráfica \"" + Printable(FirstNonDesktopPlatform(platformVariable)) +
           "\" (QT_QPA_PLATFORM=" + Printable(platformVariable) + ") não abre janelas na área de trabalho. Execute o " +
           program + " numa sessão gráfica X11 ou Wayland, ou remova QT_QPA_PLATFORM para usar o X11.";
}

void KeepToTheDesktop(const char* executablePath) {
    const char* platformVariable = std::getenv("QT_QPA_PLATFORM");
    if (!NamesOnlyDesktopPlatforms(platformVariable)) {
        const std::string line = NotADesktopMessage(ProgramName(executablePath), platformVariable);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::exit(NoDisplayExitCode);
    }
    qunsetenv(GenericPluginsVariable);
}

PlatformStartupGuard::PlatformStartupGuard(const char* executablePath) {
    State().ProgramName = ProgramName(executablePath);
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
