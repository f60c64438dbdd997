#pragma once

#include "cli/ModuleLoad.h"
#include "cli/Streams.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::cli {

// What orbivane-cli works with besides its arguments.
struct Environment {
    ByteSink Out;                            // standard output
    ByteSink Err;                            // standard error
    ByteSource In;                           // standard input, read only by "-"
    std::function<std::int64_t()> UnixTime;  // the system clock: seconds since 1970-01-01 00:00:00 UTC
    std::string LeapSecondsPath;             // the IERS leap-second list, read only when needed
    bool OutputIsTerminal;                   // whether Out is a terminal that shows reverse video: the
                                             // month sheets mark today in it
    bool OutputIsTerminalDevice = false;     // whether Out is a terminal at all: no page goes to one
    std::string PageProgram = {};            // the program that draws the pages, run only for one; empty:
                                             // the one installed beside this program's own file
    std::string SourceDateEpoch = {};        // the value of SOURCE_DATE_EPOCH; empty when unset: a PDF's
                                             // creation date
    bool ErrorIsTerminal = false;            // whether Err is a terminal: --fetch shows its progress there
    std::string NetrcPath = {};              // the user's netrc (NetrcPath); empty: none
    std::string FetchModule = {};            // the fetching module, loaded only by a run that fetches;
                                             // empty: the one installed beside this program's own file
    FetchFunction Fetch = {};                // when set, fetches in place of the module (for tests)
    std::string FormatsModule = {};          // the module that reads files, loaded only by --span;
                                             // empty: the one installed beside this program's own file
    SpanFunction ReadSpan = {};              // when set, reads the spans in place of the module (for tests)
};

// Takes the arguments after the program name. Runs orbivane-cli: writes its
// records, help or version to environment.Out and its messages to
// environment.Err. Returns the exit code: ExitSuccess, ExitFailure or
// ExitRefused, or ExitPartial for a fetch; ExitFailure too, its one line said, when memory runs out.
int RunCli(std::span<const std::string_view> arguments, const Environment& environment);

}  // namespace orbivane::cli
