#pragma once

#include "cli/Refusable.h"
#include "fetch/FetchRequest.h"
#include "gnss/IgsProducts.h"
#include "gnss/TimeScales.h"
#include "pages/PageRequest.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane::cli {

enum class OutputFormat { Text, Json, Csv };

// Transfers at once of --fetch: by default, and the most --jobs takes.
inline constexpr std::size_t DefaultJobs = 4;
inline constexpr std::size_t LargestJobs = 16;

// Where the instant (or the first of them) comes from.
enum class RequestMode {
    Help,           // --help
    Version,        // --version
    Today,          // --today, or no mode at all
    Date,           // DATE
    WeekDay,        // --week W --day D
    WeekSeconds,    // --week W --sow S
    YearDay,        // --year Y --doy N
    Mjd,            // --mjd N
    Jd,             // --jd N
    GpsSeconds,     // --gps-seconds N
    Unix,           // --unix N
    Week10Seconds,  // --week10 W --rollover N --sow S
    Range,          // --from DATE --to DATE
    Batch,          // "-": one DATE [TIME] a line of standard input
    Month,          // --month YYYY-MM
    YearSheet,      // --year Y without --doy
    Span,           // --span FILE...: the span of each file's epochs
};

// What is written for each instant: its record, the IGS products of its
// day, or the templates filled in.
enum class ListingKind {
    Record,            // the default
    Products,          // --products: in the naming that the IGS uses for the week
    ProductsAllNames,  // --products all-names: under both namings
    Templates,         // --template TEXT, once or more
    Print,             // --print FORMAT: a line a instant
    Best,              // --best: the best orbit and clock files published by now
};

// The command line as given, its values still unconverted texts.
struct Request {
    RequestMode Mode = RequestMode::Today;
    OutputFormat Format = OutputFormat::Text;
    std::optional<pages::PageFormat> Page;                // --format pdf or svg: the page of --month or --year
    scales::TimeScale Scale = scales::TimeScale::Gps;     // --scale, or --utc: what dates and times are read in
    scales::TimeScale OutScale = scales::TimeScale::Gps;  // --out-scale: what the record's date and time are written in
    bool ScaleGiven = false;                              // --scale or --utc
    std::string First;                                    // DATE, W, Y, N or the --from DATE
    std::string Second;                                   // D, S, N or the --to DATE
    std::optional<std::string> Time;
    std::optional<std::string> SecondsOfDay;  // --sod S, with --year and --doy
    std::string Rollover;                     // --rollover N, with --week10
    std::optional<std::string> Add;           // --add SECONDS
    std::vector<std::string> SpanFiles;       // --span FILE..., in order
    std::optional<std::string> Margin;        // --margin SECONDS, with --span
    ListingKind Listing = ListingKind::Record;
    std::vector<std::string> Templates;         // --template, in order
    std::string PrintFormat;                    // --print, with ListingKind::Print
    std::vector<std::string> Stations;          // --station, in order
    std::string ArchiveRoot;                    // the root of --archive's first archive; empty without it
    std::vector<fetch::Archive> Archives;       // --archive LIST, in order; empty without it
    std::vector<igs::Product> ProductFilter;    // --product, each once; empty: every product
    std::optional<std::string> FetchDirectory;  // --fetch DIR
    bool Uncompress = false;                    // --uncompress
    bool Quiet = false;                         // --quiet
    std::size_t Jobs = DefaultJobs;             // --jobs N
    pages::Paper Paper = pages::Paper::A4;      // --paper, for the pdf and svg pages
};

// Takes the arguments after the program name, each any text. Options are
// "--name value" or "--name=value" and may stand anywhere before "--";
// every argument after "--" is an operand. --products takes the value
// "all-names" only, and only when it is given: "--products all-names" or
// "--products=all-names". --paper takes a4 or letter. --template and --station may be repeated. The
// operands are [DATE] [TIME] or "-" without a mode option, [TIME] with
// one that takes a time, and one file or more with --span.
// Returns the request, or the refusal of the first fault found: an
// unknown or repeated option, a missing or unknown value, two modes at
// once, a mode option without its partner, --utc with a mode that is GPS
// time already, --station without --template or with --print, more than
// one of --products, --template, --print and --best, --template or
// --print with a format other than text, --archive with an unknown data
// centre or a malformed root (ReadArchiveList) or without --products or
// --best, --product with an unknown key or without --products or --best,
// --fetch without --products or --best or with --products all-names or an
// empty folder, --uncompress, --quiet or --jobs without --fetch, --jobs
// outside 1 to LargestJobs, a station that is empty or holds a blank or a control
// character, a time or --utc for a month or year sheet (which reads
// neither), --paper with a format other than pdf or svg, a pdf or svg
// format with a mode other than --month and --year (a page draws one month
// or one year) or with --products, --best, --template or --fetch, or a spare
// operand. Once the options are well formed, "--help"
// (or "-h") asks for the help whatever else is given, and then "--version"
// for the version.
Refusable<Request> ParseArguments(std::span<const std::string_view> arguments);

}  // namespace orbivane::cli
