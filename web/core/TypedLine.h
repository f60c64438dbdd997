#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbivane::web {

// A line typed into the page as orbivane-cli's arguments and standard
// input.
struct TypedLine {
    std::vector<std::string> Arguments;  // orbivane-cli's, without --format
    std::string Input;                   // its standard input: the line and a line break, for "-"; else empty
    std::string Command;                 // the same run as a shell command: "orbivane-cli --mjd 59910"
    std::string Error;                   // why the line was not read, in Portuguese; empty when it was
};

// Takes a line (any UTF-8 text) and the name of the time scale chosen for
// it (any text; orbivane-cli refuses an unknown one). Returns the line as
// orbivane-cli takes it:
//   - a line whose first word is an option ("--week") or a keyword of
//     TypedLine.cpp's table ("semana 2238 sow 43200", "mjd 59910.5",
//     "hoje") gives the keywords as their options and every other word as
//     it stands;
//   - two bare numbers "A B", A of four digits from 1980 and B whole from
//     1 to 366, are a year and its day ("2022 331"); two others a GPS week
//     and its second;
//   - one bare number is a Modified Julian Date below 100000, a Julian
//     date from 2400000 to below 2500000, and otherwise refused, with the
//     keywords that read it as Unix or GPS seconds;
//   - any other line goes to standard input ("-") as typed: dates, ISO
//     8601, RINEX epoch lines.
// The scale is given (--scale NAME) when it is not "gps", to the forms
// that take one (not the weeks, GPS seconds or Unix time) and that do not
// give their own. An empty line (blanks only) is refused.
TypedLine ReadTypedLine(std::string_view line, std::string_view scale);

}  // namespace orbivane::web
