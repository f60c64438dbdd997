#include "cli/Arguments.h"

#include "cli/CliMessages.h"
#include "cli/ShownArgument.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace orbivane::cli {
namespace {

enum class Option {
    Help,
    Version,
    Today,
    Utc,
    Week,
    Day,
    SecondsOfWeek,
    Year,
    DayOfYear,
    Mjd,
    GpsSeconds,
    From,
    To,
    Format,
};

struct OptionSpelling {
    Option Name;
    std::string_view Spelling;
    bool TakesValue;
};

constexpr std::array<OptionSpelling, 15> Options{{
    {Option::Help, "--help", false},
    {Option::Help, "-h", false},
    {Option::Version, "--version", false},
    {Option::Today, "--today", false},
    {Option::Utc, "--utc", false},
    {Option::Week, "--week", true},
    {Option::Day, "--day", true},
    {Option::SecondsOfWeek, "--sow", true},
    {Option::Year, "--year", true},
    {Option::DayOfYear, "--doy", true},
    {Option::Mjd, "--mjd", true},
    {Option::GpsSeconds, "--gps-seconds", true},
    {Option::From, "--from", true},
    {Option::To, "--to", true},
    {Option::Format, "--format", true},
}};

constexpr std::string_view EndOfOptions = "--";
constexpr std::string_view StandardInputOperand = "-";

struct FormatSpelling {
    std::string_view Spelling;
    OutputFormat Format;
};

constexpr std::array<FormatSpelling, 3> Formats{{
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"csv", OutputFormat::Csv},
}};

// The modes that options select: one option, or a pair of which the first
// option's value becomes Request::First and the second's Request::Second.
// --week takes either partner; each of its pairs is a row.
struct OptionMode {
    RequestMode Mode;
    Option FirstOption;
    std::optional<Option> SecondOption;
    bool TakesTime;  // whether a TIME operand may follow
    bool MayBeUtc;   // whether --utc applies
};

constexpr std::array<OptionMode, 7> OptionModes{{
    {RequestMode::WeekDay, Option::Week, Option::Day, true, false},
    {RequestMode::WeekSeconds, Option::Week, Option::SecondsOfWeek, false, false},
    {RequestMode::YearDay, Option::Year, Option::DayOfYear, true, true},
    {RequestMode::Range, Option::From, Option::To, true, true},
    {RequestMode::Mjd, Option::Mjd, std::nullopt, true, true},
    {RequestMode::GpsSeconds, Option::GpsSeconds, std::nullopt, false, false},
    {RequestMode::Today, Option::Today, std::nullopt, true, true},
}};

constexpr std::size_t OptionCount = static_cast<std::size_t>(Option::Format) + 1;

std::string_view SpellingOf(Option option) {
    return std::ranges::find(Options, option, &OptionSpelling::Name)->Spelling;
}

ParsedArguments Refuse(std::string message) {
    return {std::nullopt, std::move(message)};
}

ParsedArguments Refuse(std::string_view message, std::string_view argument) {
    return Refuse(std::string(message) + ShownArgument(argument));
}

struct Gathered {
    std::array<std::optional<std::string>, OptionCount> Values;  // "" for a flag that was given
    std::vector<std::string_view> Operands;

    std::optional<std::string>& operator[](Option option) { return Values[static_cast<std::size_t>(option)]; }
};

// Reads the options and operands without judging how they combine.
std::optional<std::string> Gather(std::span<const std::string_view> arguments, Gathered& gathered) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == EndOfOptions) {
            gathered.Operands.insert(gathered.Operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                     arguments.end());
            return std::nullopt;
        }
        if (!argument.starts_with('-') || argument == StandardInputOperand) {
            gathered.Operands.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view spelling = argument.substr(0, equals);
        const auto option = std::ranges::find(Options, spelling, &OptionSpelling::Spelling);
        if (option == Options.end()) {
            return std::string(UnknownOptionMessage) + ShownArgument(argument);
        }
        std::optional<std::string>& value = gathered[option->Name];
        if (value) {
            return std::string(RepeatedOptionMessage) + ShownArgument(spelling);
        }
        if (!option->TakesValue) {
            if (equals != std::string_view::npos) {
                return std::string(UnexpectedValueMessage) + ShownArgument(argument);
            }
            value.emplace();
        } else if (equals != std::string_view::npos) {
            value.emplace(argument.substr(equals + 1));
        } else if (index + 1 < arguments.size()) {
            value.emplace(arguments[++index]);
        } else {
            return std::string(MissingValueMessage) + std::string(spelling);
        }
    }
    return std::nullopt;
}

// The message for a partner option given without the option that leads
// it, or for a leading option without any of its partners.
std::optional<std::string> MissingPartner(Gathered& gathered) {
    for (const OptionMode& mode : OptionModes) {
        if (mode.SecondOption && gathered[*mode.SecondOption] && !gathered[mode.FirstOption]) {
            return std::string(SpellingOf(*mode.SecondOption)) + std::string(NeedsPartnerMessage) +
                   std::string(SpellingOf(mode.FirstOption));
        }
    }
    for (const OptionMode& mode : OptionModes) {
        if (!mode.SecondOption || !gathered[mode.FirstOption]) {
            continue;
        }
        const bool anyPartner = std::ranges::any_of(OptionModes, [&](const OptionMode& other) {
            return other.FirstOption == mode.FirstOption && gathered[*other.SecondOption];
        });
        if (!anyPartner) {
            std::string partners;
            for (const OptionMode& other : OptionModes) {
                if (other.FirstOption == mode.FirstOption) {
                    partners += (partners.empty() ? "" : std::string(AlternativeSeparator)) +
                                std::string(SpellingOf(*other.SecondOption));
                }
            }
            return std::string(SpellingOf(mode.FirstOption)) + std::string(NeedsPartnerMessage) + partners;
        }
    }
    return std::nullopt;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    Gathered gathered;
    if (std::optional<std::string> fault = Gather(arguments, gathered)) {
        return Refuse(std::move(*fault));
    }

    Request request;
    if (gathered[Option::Help]) {
        request.Mode = RequestMode::Help;
        return {request, {}};
    }
    if (gathered[Option::Version]) {
        request.Mode = RequestMode::Version;
        return {request, {}};
    }
    if (const auto& format = gathered[Option::Format]) {
        const auto known = std::ranges::find(Formats, std::string_view(*format), &FormatSpelling::Spelling);
        if (known == Formats.end()) {
            return Refuse(UnknownFormatMessage, *format);
        }
        request.Format = known->Format;
    }
    if (std::optional<std::string> fault = MissingPartner(gathered)) {
        return Refuse(std::move(*fault));
    }

    int modes = 0;
    bool takesTime = true;
    bool mayBeUtc = true;
    for (const OptionMode& mode : OptionModes) {
        if (gathered[mode.FirstOption] && (!mode.SecondOption || gathered[*mode.SecondOption])) {
            ++modes;
            request.Mode = mode.Mode;
            request.First = *gathered[mode.FirstOption];
            request.Second = mode.SecondOption ? *gathered[*mode.SecondOption] : std::string();
            takesTime = mode.TakesTime;
            mayBeUtc = mode.MayBeUtc;
        }
    }

    // Without a mode option the first operand is the date, or "-".
    std::span<const std::string_view> operands = gathered.Operands;
    if (modes == 0 && !operands.empty()) {
        ++modes;
        request.Mode = operands.front() == StandardInputOperand ? RequestMode::Batch : RequestMode::Date;
        request.First = operands.front();
        takesTime = request.Mode == RequestMode::Date;
        operands = operands.subspan(1);
    }
    if (modes > 1) {
        return Refuse(std::string(ConflictingModesMessage));
    }
    request.Utc = gathered[Option::Utc].has_value();
    if (request.Utc && !mayBeUtc) {
        return Refuse(std::string(UtcWithGpsModeMessage));
    }
    if (takesTime && !operands.empty()) {
        request.Time = std::string(operands.front());
        operands = operands.subspan(1);
    }
    if (!operands.empty()) {
        return Refuse(ExtraArgumentMessage, operands.front());
    }
    return {request, {}};
}

}  // namespace orbivane::cli
