#include "fetch/ProductCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orbivane::fetch {
namespace {

// The algorithm of a checksum by its count of hexadecimal digits.
constexpr std::array<std::pair<std::size_t, std::string_view>, 3> AlgorithmsByDigits{{
    {128, "sha512"},
    {64, "sha256"},
    {32, "md5"},
}};

constexpr std::string_view Blanks = " \t";
constexpr char BinaryMark = '*';

bool IsHexDigit(char character) {
    return std::isxdigit(static_cast<unsigned char>(character)) != 0;
}

// Whether a list's name is the file: the same name, or a path that ends
// in it ("./name", "2238/name"), never a longer name that ends in it.
bool NamesFile(std::string_view listed, std::string_view name) {
    return listed == name ||
           (listed.size() > name.size() && listed.ends_with(name) && listed[listed.size() - name.size() - 1] == '/');
}

}  // namespace

// A line of sha512sum, sha256sum or md5sum is the digest, a blank, then a
// blank (text mode) or "*" (binary mode), then the name; lists made by
// hand often have a single blank, or several, so any run of blanks is
// taken. A name with a newline or a backslash, which these tools escape
// with a leading "\", is no product's and is skipped with its line.
std::optional<Checksum> FindChecksum(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t digits = std::ranges::find_if_not(line, IsHexDigit) - line.begin();
        const auto* algorithm =
            std::ranges::find(AlgorithmsByDigits, digits, &std::pair<std::size_t, std::string_view>::first);
        if (algorithm == AlgorithmsByDigits.end() || digits == line.size() ||
            Blanks.find(line[digits]) == std::string_view::npos) {
            continue;
        }
        std::string_view listed = line.substr(digits);
        listed.remove_prefix(std::min(listed.find_first_not_of(Blanks), listed.size()));
        if (listed.starts_with(BinaryMark)) {
            listed.remove_prefix(1);
        }
        listed = listed.substr(0, listed.find_last_not_of(Blanks) + 1);
        if (NamesFile(listed, name)) {
            std::string hex(line.substr(0, digits));
            std::ranges::transform(hex, hex.begin(), [](char digit) { return std::tolower(digit); });
            return Checksum{std::string(algorithm->second), hex};
        }
    }
    return std::nullopt;
}

}  // namespace orbivane::fetch
