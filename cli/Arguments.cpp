#include "cli/Arguments.h"

#include "cli/CliMessages.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace orbivane::cli {
namespace {

enum class Option { Help, Today, Week, Day, Year, DayOfYear, From, To, Format };

struct OptionSpelling {
    Option Name;
    std::string_view Spelling;
    bool TakesValue;
};

constexpr std::array<OptionSpelling, 10> Options{{
    {Option::Help, "--help", false},
    {Option::Help, "-h", false},
    {Option::Today, "--today", false},
    {Option::Week, "--week", true},
    {Option::Day, "--day", true},
    {Option::Year, "--year", true},
    {Option::DayOfYear, "--doy", true},
    {Option::From, "--from", true},
    {Option::To, "--to", true},
    {Option::Format, "--format", true},
}};

struct FormatSpelling {
    std::string_view Spelling;
    OutputFormat Format;
};

constexpr std::array<FormatSpelling, 3> Formats{{
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"csv", OutputFormat::Csv},
}};

// Each mode that an option pair selects; the first option is the one whose
// value becomes Request::First.
struct PairedMode {
    RequestMode Mode;
    Option FirstOption;
    Option SecondOption;
};

constexpr std::array<PairedMode, 3> PairedModes{{
    {RequestMode::WeekDay, Option::Week, Option::Day},
    {RequestMode::YearDay, Option::Year, Option::DayOfYear},
    {RequestMode::Range, Option::From, Option::To},
}};

// Format is the last of the options.
constexpr std::size_t OptionCount = static_cast<std::size_t>(Option::Format) + 1;

std::string_view SpellingOf(Option option) {
    return std::ranges::find(Options, option, &OptionSpelling::Name)->Spelling;
}

ParsedArguments Refuse(std::string message) {
    return {std::nullopt, std::move(message)};
}

struct Gathered {
    std::array<std::optional<std::string>, OptionCount> Values;  // "" for a flag that was given
    std::vector<std::string_view> Positional;
};

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    Gathered gathered;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (!argument.starts_with('-') || argument == "-") {
            gathered.Positional.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view spelling = argument.substr(0, equals);
        const auto option = std::ranges::find(Options, spelling, &OptionSpelling::Spelling);
        if (option == Options.end()) {
            return Refuse(std::string(UnknownOptionMessage) + std::string(argument));
        }
        std::optional<std::string>& value = gathered.Values[static_cast<std::size_t>(option->Name)];
        if (value) {
            return Refuse(std::string(RepeatedOptionMessage) + std::string(spelling));
        }
        if (!option->TakesValue) {
            if (equals != std::string_view::npos) {
                return Refuse(std::string(UnexpectedValueMessage) + std::string(argument));
            }
            value.emplace();
        } else if (equals != std::string_view::npos) {
            value.emplace(argument.substr(equals + 1));
        } else if (index + 1 < arguments.size()) {
            value.emplace(arguments[++index]);
        } else {
            return Refuse(std::string(MissingValueMessage) + std::string(spelling));
        }
    }

    const auto given = [&](Option option) -> std::optional<std::string>& {
        return gathered.Values[static_cast<std::size_t>(option)];
    };

    Request request;
    if (given(Option::Help)) {
        request.Mode = RequestMode::Help;
        return {request, {}};
    }
    if (const auto& format = given(Option::Format)) {
        const auto known = std::ranges::find(Formats, std::string_view(*format), &FormatSpelling::Spelling);
        if (known == Formats.end()) {
            return Refuse(std::string(UnknownFormatMessage) + *format);
        }
        request.Format = known->Format;
    }

    int modes = 0;
    for (const PairedMode& paired : PairedModes) {
        const bool first = given(paired.FirstOption).has_value();
        const bool second = given(paired.SecondOption).has_value();
        if (first != second) {
            const Option present = first ? paired.FirstOption : paired.SecondOption;
            const Option missing = first ? paired.SecondOption : paired.FirstOption;
            return Refuse(std::string(SpellingOf(present)) + std::string(NeedsPartnerMessage) +
                          std::string(SpellingOf(missing)));
        }
        if (first) {
            ++modes;
            request.Mode = paired.Mode;
            request.First = *given(paired.FirstOption);
            request.Second = *given(paired.SecondOption);
        }
    }
    if (given(Option::Today)) {
        ++modes;
        request.Mode = RequestMode::Today;
    }

    // Without a mode option the first positional argument is the date.
    std::span<const std::string_view> positional = gathered.Positional;
    if (modes == 0 && !positional.empty()) {
        ++modes;
        request.Mode = RequestMode::Date;
        request.First = positional.front();
        positional = positional.subspan(1);
    }
    if (modes > 1) {
        return Refuse(std::string(ConflictingModesMessage));
    }
    if (!positional.empty()) {
        request.Time = std::string(positional.front());
        positional = positional.subspan(1);
    }
    if (!positional.empty()) {
        return Refuse(std::string(ExtraArgumentMessage) + std::string(positional.front()));
    }
    return {request, {}};
}

}  // namespace orbivane::cli
