#include "cli/LeapSecondSource.h"

#include "cli/CliMessages.h"
#include "cli/ShownArgument.h"
#include "cli/SystemErrorText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace orbivane::cli {
namespace {

constexpr std::string_view DefaultZoneFolder = "/usr/share/zoneinfo";
constexpr std::string_view ListFileName = "/leap-seconds.list";
// The IERS list is about 10 kB; a file far larger is not one.
constexpr std::size_t LargestListBytes = std::size_t{1024} * 1024;
constexpr std::size_t ReadPieceBytes = std::size_t{16} * 1024;

struct FileText {
    std::string Text;
    std::string Problem;  // empty when Text is the whole file
};

// Opened without blocking, so that a FIFO or a device in the list's place
// is refused at once instead of waited on.
FileText ReadWholeFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return {{}, SystemErrorText(errno)};
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return {{}, std::string("não é um arquivo comum")};
    }
    FileText file;
    std::array<char, ReadPieceBytes> piece;
    while (true) {
        const ssize_t count = read(descriptor, piece.data(), piece.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            file.Problem = SystemErrorText(errno);
            break;
        }
        if (count == 0) {
            break;
        }
        file.Text.append(piece.data(), static_cast<std::size_t>(count));
        if (file.Text.size() > LargestListBytes) {
            file.Problem = std::string("arquivo grande demais para uma lista de segundos bissextos");
            break;
        }
    }
    close(descriptor);
    return file;
}

struct FaultMessage {
    utc::ListFault Fault;
    std::string_view Message;
    bool NamesTheLine;
};

constexpr std::array<FaultMessage, 8> FaultMessages{{
    {utc::ListFault::MalformedLine, "linha malformada ", true},
    {utc::ListFault::OutOfRange,
     "valor fora dos limites (data fora do calendário ou TAI-UTC além de 10000 s) na linha ", true},
    {utc::ListFault::NotAtMidnight, "mudança fora da meia-noite UTC na linha ", true},
    {utc::ListFault::OutOfOrder, "mudança fora de ordem na linha ", true},
    {utc::ListFault::NoEntries, "nenhuma mudança de TAI-UTC", false},
    {utc::ListFault::NoExpiry, "sem data de validade (linha #@)", false},
    {utc::ListFault::NoHash, "sem a linha de verificação #h: a lista está cortada?", false},
    {utc::ListFault::HashMismatch,
     "os valores não conferem com a linha de verificação #h: a lista foi alterada ou danificada", false},
}};

std::string FaultText(const utc::ParsedList& parsed) {
    const FaultMessage& fault = *std::ranges::find(FaultMessages, parsed.Fault, &FaultMessage::Fault);
    return std::string(fault.Message) + (fault.NamesTheLine ? std::to_string(parsed.FaultLine) : std::string());
}

}  // namespace

std::string LeapSecondsListPath(const char* zoneFolder) {
    const std::string folder(zoneFolder != nullptr && *zoneFolder != '\0' ? std::string_view(zoneFolder)
                                                                          : DefaultZoneFolder);
    return folder + std::string(ListFileName);
}

LeapSecondSource::LeapSecondSource(std::string path) : path_(std::move(path)) {}

Refusal LeapSecondSource::Unreadable() const {
    return {std::string("lista de segundos bissextos ilegível: ") + problem_, true};
}

const utc::LeapSecondList* LeapSecondSource::List() {
    if (!read_) {
        read_ = true;
        const FileText file = ReadWholeFile(path_);
        if (!file.Problem.empty()) {
            problem_ = ShownArgument(path_, LongestShownPath) + ": " + file.Problem;
        } else {
            utc::ParsedList parsed = utc::ParseLeapSecondsList(file.Text);
            if (parsed.List) {
                list_ = std::move(parsed.List);
            } else {
                problem_ = ShownArgument(path_, LongestShownPath) + ": " + FaultText(parsed);
            }
        }
    }
    return list_ ? &*list_ : nullptr;
}

}  // namespace orbivane::cli
