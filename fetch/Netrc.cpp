#include "fetch/Netrc.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <optional>

namespace orbivane::fetch {
namespace {

// The words of a netrc, as ftp(1) and curl read them (curl's
// lib/netrc.c: blanks separate words, "#" starts a comment, a quoted word
// takes backslash escapes, a macro definition ends at an empty line).
constexpr std::string_view Blanks = " \t\r\n";
constexpr std::string_view MachineWord = "machine";
constexpr std::string_view DefaultWord = "default";
constexpr std::string_view MacroWord = "macdef";
constexpr std::string_view EmptyLine = "\n\n";
constexpr std::string_view NetrcName = "/.netrc";
constexpr std::size_t LargestNetrcBytes = std::size_t{1} << 20;

class NetrcWords {
public:
    explicit NetrcWords(std::string_view text) : text_(text) {}

    // The next word, or nothing at the end.
    std::optional<std::string> Next() {
        while (true) {
            const std::size_t start = text_.find_first_not_of(Blanks, at_);
            if (start == std::string_view::npos) {
                return std::nullopt;
            }
            at_ = start;
            if (text_[at_] == '#') {
                SkipPast("\n");
                continue;
            }
            if (text_[at_] == '"') {
                return Quoted();
            }
            const std::size_t end = std::min(text_.find_first_of(Blanks, at_), text_.size());
            std::string word(text_.substr(at_, end - at_));
            at_ = end;
            return word;
        }
    }

    // Skips a macro's lines, from the end of its name to the empty line
    // that ends it.
    void SkipMacro() { SkipPast(EmptyLine); }

private:
    void SkipPast(std::string_view mark) {
        const std::size_t found = text_.find(mark, at_);
        at_ = found == std::string_view::npos ? text_.size() : found + mark.size();
    }

    std::string Quoted() {
        std::string word;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
            }
            word.push_back(text_[at_]);
        }
        at_ = std::min(at_ + 1, text_.size());
        return word;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string NetrcPath(const char* netrc, const char* home) {
    if (netrc != nullptr && *netrc != '\0') {
        return netrc;
    }
    if (home == nullptr) {
        return {};
    }
    return std::string(home) + std::string(NetrcName);
}

namespace {

// Whether an entry names host, or, when withDefault, whether a "default"
// entry stands in the file.
bool NetrcHasEntry(std::string_view text, std::string_view host, bool withDefault) {
    NetrcWords words(text);
    while (const std::optional<std::string> word = words.Next()) {
        if (*word == MacroWord) {
            words.Next();
            words.SkipMacro();
            continue;
        }
        if (withDefault && *word == DefaultWord) {
            return true;
        }
        if (*word != MachineWord) {
            continue;
        }
        const std::optional<std::string> machine = words.Next();
        if (machine && *machine == host) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool NetrcNamesMachine(std::string_view text, std::string_view host) {
    return NetrcHasEntry(text, host, false);
}

bool NetrcGivesCredentials(std::string_view text, std::string_view host) {
    return NetrcHasEntry(text, host, true);
}

bool NetrcFileNamesMachine(const std::string& path, std::string_view host) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::string text;
    text.resize(LargestNetrcBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto count = static_cast<std::size_t>(file.gcount());
    if (count > LargestNetrcBytes) {
        return false;
    }
    text.resize(count);
    return NetrcNamesMachine(text, host);
}

}  // namespace orbivane::fetch
