#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::cli {

enum class OutputFormat { Text, Json, Csv };

// Where the day (or the first day) comes from.
enum class RequestMode {
    Help,     // --help
    Today,    // --today, or no mode at all
    Date,     // DATE
    WeekDay,  // --week W --day D
    YearDay,  // --year Y --doy N
    Range,    // --from DATE --to DATE
};

// The command line as given, its values still unconverted texts.
struct Request {
    RequestMode Mode = RequestMode::Today;
    OutputFormat Format = OutputFormat::Text;
    std::string First;   // DATE, W, Y or the --from DATE
    std::string Second;  // D, N or the --to DATE
    std::optional<std::string> Time;
};

struct ParsedArguments {
    std::optional<Request> Accepted;  // set when the command line is well formed
    std::string Error;                // otherwise what is wrong with it
};

// Takes the arguments after the program name, each any text. Options are
// "--name value" or "--name=value" and may stand anywhere; the remaining
// arguments are [DATE] [TIME] without a mode option and [TIME] with one.
// Returns the request, or the message for the first fault found: an
// unknown or repeated option, a missing value, two modes at once, a mode
// option without its partner, a spare argument or an unknown format.
// Once the options are well formed, "--help" (or "-h") asks for the help
// whatever else is given.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

}  // namespace orbivane::cli
