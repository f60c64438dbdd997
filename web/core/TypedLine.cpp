#include "web/core/TypedLine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace orbivane::web {
namespace {

// The words that stand for orbivane-cli's options, in English and in
// Portuguese, each followed by its value but "hoje".
struct Keyword {
    std::string_view Word;
    std::string_view Option;
};

constexpr auto Keywords = std::to_array<Keyword>({
    {"week", "--week"},       {"semana", "--week"},   {"sow", "--sow"},         {"day", "--day"},
    {"dia", "--day"},         {"week10", "--week10"}, {"semana10", "--week10"}, {"rollover", "--rollover"},
    {"virada", "--rollover"}, {"year", "--year"},     {"ano", "--year"},        {"doy", "--doy"},
    {"sod", "--sod"},         {"mjd", "--mjd"},       {"jd", "--jd"},           {"unix", "--unix"},
    {"gps", "--gps-seconds"}, {"today", "--today"},   {"hoje", "--today"},
});

// The forms with a scale of their own, which --scale does not go with
// (orbivane-cli --help), and the options that already give the scale.
constexpr auto ScaleFreeOptions = std::to_array<std::string_view>({"--week", "--week10", "--gps-seconds", "--unix"});
constexpr auto ScaleOptions = std::to_array<std::string_view>({"--scale", "--utc"});
constexpr std::string_view DefaultScale = "gps";
constexpr std::string_view Program = "orbivane-cli";
constexpr std::string_view StandardInput = "-";

// The bare numbers: the largest MJD, the Julian dates' range, the year and
// day of year that two numbers may be.
constexpr std::uint64_t MjdBelow = 100000;
constexpr std::uint64_t JdFrom = 2400000;
constexpr std::uint64_t JdBelow = 2500000;
constexpr std::size_t YearDigits = 4;
constexpr std::uint64_t FirstYear = 1980;
constexpr std::uint64_t LastDayOfYear = 366;
// More digits than any of the limits above: the value is not needed.
constexpr std::size_t LongestWhole = 18;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    constexpr std::string_view Blanks = " \t\r\n";
    std::size_t start = line.find_first_not_of(Blanks);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(Blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(Blanks, end);
    }
    return words;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWhole(std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, IsDigit);
}

// Digits, and a point and digits after them.
bool IsBareNumber(std::string_view word) {
    const std::size_t point = word.find('.');
    return point == std::string_view::npos ? IsWhole(word)
                                           : IsWhole(word.substr(0, point)) && IsWhole(word.substr(point + 1));
}

// Takes digits. Returns their value, or one past every limit when there
// are too many of them.
std::uint64_t WholeValue(std::string_view digits) {
    if (digits.size() > LongestWhole) {
        return UINT64_MAX;
    }
    std::uint64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return value;
}

std::string Lowercase(std::string_view word) {
    std::string lower(word);
    std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return lower;
}

const Keyword* KeywordOf(std::string_view word) {
    const auto found = std::ranges::find(Keywords, Lowercase(word), &Keyword::Word);
    return found == Keywords.end() ? nullptr : &*found;
}

bool IsOption(std::string_view word) {
    return word.starts_with("--");
}

// A text between single quotes, as a POSIX shell reads it back whole.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A word as a shell reads it back: as it is when it holds only characters
// that no shell takes for anything, else quoted.
std::string ShellWord(std::string_view word) {
    constexpr std::string_view Plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=.,:/@%";
    if (!word.empty() && word.find_first_not_of(Plain) == std::string_view::npos) {
        return std::string(word);
    }
    return Quoted(word);
}

bool TakesScale(const std::vector<std::string>& arguments) {
    return std::ranges::none_of(arguments, [](const std::string& argument) {
        return std::ranges::find(ScaleFreeOptions, argument) != ScaleFreeOptions.end() ||
               std::ranges::find(ScaleOptions, argument) != ScaleOptions.end();
    });
}

TypedLine Refused(std::string why) {
    TypedLine line;
    line.Error = std::move(why);
    return line;
}

// The arguments of a line of options and keywords, or of bare numbers;
// nothing for a line that goes to standard input.
std::optional<std::vector<std::string>> ArgumentsOf(const std::vector<std::string_view>& words) {
    const std::string_view first = words.front();
    if (IsOption(first) || KeywordOf(first) != nullptr) {
        std::vector<std::string> arguments;
        for (const std::string_view word : words) {
            const Keyword* const keyword = KeywordOf(word);
            arguments.emplace_back(keyword != nullptr ? keyword->Option : word);
        }
        return arguments;
    }
    if (words.size() == 2 && IsBareNumber(words[0]) && IsBareNumber(words[1])) {
        const bool yearAndDay = words[0].size() == YearDigits && IsWhole(words[0]) &&
                                WholeValue(words[0]) >= FirstYear && IsWhole(words[1]) && WholeValue(words[1]) >= 1 &&
                                WholeValue(words[1]) <= LastDayOfYear;
        return yearAndDay ? std::vector<std::string>{"--year", std::string(words[0]), "--doy", std::string(words[1])}
                          : std::vector<std::string>{"--week", std::string(words[0]), "--sow", std::string(words[1])};
    }
    return std::nullopt;
}

}  // namespace

TypedLine ReadTypedLine(std::string_view line, std::string_view scale) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
        return Refused("nada a ler: digite uma data e hora, «semana 2238 sow 43200», «2022 331» ou «mjd 59910»");
    }
    TypedLine typed;
    if (words.size() == 1 && IsBareNumber(words.front())) {
        const std::string_view number = words.front();
        const std::uint64_t whole = WholeValue(number.substr(0, number.find('.')));
        if (whole < MjdBelow) {
            typed.Arguments = {"--mjd", std::string(number)};
        } else if (whole >= JdFrom && whole < JdBelow) {
            typed.Arguments = {"--jd", std::string(number)};
        } else {
            return Refused(std::string(number) +
                           ": um número só é lido como MJD (abaixo de 100000) ou data juliana (2400000 a 2499999); "
                           "para segundos, escreva «unix " +
                           std::string(number) + "» ou «gps " + std::string(number) + "»");
        }
    } else if (std::optional<std::vector<std::string>> arguments = ArgumentsOf(words)) {
        typed.Arguments = std::move(*arguments);
    } else {
        typed.Arguments = {std::string(StandardInput)};
        typed.Input = std::string(line) + "\n";
    }
    if (scale != DefaultScale && TakesScale(typed.Arguments)) {
        typed.Arguments.insert(typed.Arguments.begin(), {"--scale", std::string(scale)});
    }
    typed.Command = typed.Input.empty() ? std::string() : "echo " + Quoted(line) + " | ";
    typed.Command += Program;
    for (const std::string& argument : typed.Arguments) {
        typed.Command += " " + ShellWord(argument);
    }
    return typed;
}

}  // namespace orbivane::web
