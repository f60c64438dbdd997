/*
 * Turns the command line into one Request, or into the refusal of the first fault found. Gather
 * first sorts the arguments into values per option and operands, driven by the Options table and
 * without judging combinations. ParseArguments then settles the format, the listing and the mode,
 * in that order, because the later checks read what the earlier ones wrote into the Request. The
 * operands are used up step by step (files of --span, then the date or "-", then the time), and
 * whatever is left at the end is refused. The helpers that return an optional string return a
 * message on a fault and nothing on success.
 */
#include "cli/Arguments.h"

#include "cli/CliMessages.h"
#include "cli/HelpLayout.h"
#include "cli/ShownArgument.h"
#include "cli/Utf8Decoding.h"
#include "cli/ArchiveList.h"
#include "gnss/IgsProducts.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::string_view NeedsPartnerMessage = " exige ";
constexpr std::string_view AlternativeSeparator = " ou ";
constexpr std::string_view SheetTakesNoTimeMessage =
    "as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por dia): ";

// The enumerators double as indices into Gathered::Values, so they must stay consecutive from
// zero. OptionCount is taken from the last one: an option added after Jobs needs OptionCount
// changed too.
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
    Jd,
    GpsSeconds,
    Unix,
    Week10,
    Rollover,
    SecondsOfDay,
    Scale,
    OutScale,
    Add,
    From,
    To,
    Month,
    Format,
    Products,
    Template,
    Print,
    Station,
    Best,
    Archive,
    Paper,
    Fetch,
    ProductKeys,
    Uncompress,
    Quiet,
    Span,
    Margin,
    Jobs,
};

// Whether an option takes a value: never, always, or only the one word that
// may follow it.
enum class Takes { Nothing, Value, OptionalWord };

// One row per spelling, not per option. Two spellings of one option share its list of values, so
// --help followed by -h is refused as a repeat.
struct OptionSpelling {
    Option Name;
    std::string_view Spelling;
    Takes Value;
    bool Repeatable;
};

// The size must match the rows: a row too many does not compile, but a row too few leaves an empty
// one at the end. The 38 rows are the 37 options plus the second spelling of Help. When an option
// has two rows, the first is the one that messages show.
constexpr std::array<OptionSpelling, 38> Options{{
    {Option::Help, "--help", Takes::Nothing, false},
    {Option::Help, "-h", Takes::Nothing, false},
    {Option::Version, "--version", Takes::Nothing, false},
    {Option::Today, "--today", Takes::Nothing, false},
    {Option::Utc, "--utc", Takes::Nothing, false},
    {Option::Week, "--week", Takes::Value, false},
    {Option::Day, "--day", Takes::Value, false},
    {Option::SecondsOfWeek, "--sow", Takes::Value, false},
    {Option::Year, "--year", Takes::Value, false},
    {Option::DayOfYear, "--doy", Takes::Value, false},
    {Option::Mjd, "--mjd", Takes::Value, false},
    {Option::Jd, "--jd", Takes::Value, false},
    {Option::GpsSeconds, "--gps-seconds", Takes::Value, false},
    {Option::Unix, "--unix", Takes::Value, false},
    {Option::Week10, "--week10", Takes::Value, false},
    {Option::Rollover, "--rollover", Takes::Value, false},
    {Option::SecondsOfDay, "--sod", Takes::Value, false},
    {Option::Scale, "--scale", Takes::Value, false},
    {Option::OutScale, "--out-scale", Takes::Value, false},
    {Option::Add, "--add", Takes::Value, false},
    {Option::From, "--from", Takes::Value, false},
    {Option::To, "--to", Takes::Value, false},
    {Option::Month, "--month", Takes::Value, false},
    {Option::Format, "--format", Takes::Value, false},
    {Option::Products, "--products", Takes::OptionalWord, false},
    {Option::Template, TemplateOption, Takes::Value, true},
    {Option::Print, PrintOption, Takes::Value, false},
    {Option::Station, "--station", Takes::Value, true},
    {Option::Best, "--best", Takes::Nothing, false},
    {Option::Archive, "--archive", Takes::Value, false},
    {Option::Paper, "--paper", Takes::Value, false},
    {Option::Fetch, "--fetch", Takes::Value, false},
    {Option::ProductKeys, "--product", Takes::Value, false},
    {Option::Uncompress, "--uncompress", Takes::Nothing, false},
    {Option::Quiet, "--quiet", Takes::Nothing, false},
    {Option::Span, "--span", Takes::Nothing, false},
    {Option::Margin, "--margin", Takes::Value, false},
    {Option::Jobs, "--jobs", Takes::Value, false},
}};

constexpr std::string_view EndOfOptions = "--";
constexpr std::string_view StandardInputOperand = "-";
constexpr std::string_view AllNamesWord = "all-names";
constexpr char32_t StationBlank = ' ';

// The records' formats, and the pages', which draw the calendar in place
// of the records.
struct FormatSpelling {
    std::string_view Spelling;
    OutputFormat Format;
    // Set only for pdf and svg. Their Format stays Text, so a test for Text also lets pages
    // through, and code that must tell them apart has to look at Page as well.
    std::optional<pages::PageFormat> Page;
};

constexpr std::array<FormatSpelling, 5> Formats{{
    {"text", OutputFormat::Text, std::nullopt},
    {"json", OutputFormat::Json, std::nullopt},
    {"csv", OutputFormat::Csv, std::nullopt},
    {"pdf", OutputFormat::Text, pages::PageFormat::Pdf},
    {"svg", OutputFormat::Text, pages::PageFormat::Svg},
}};

struct PaperSpelling {
    std::string_view Spelling;
    pages::Paper Paper;
};

constexpr std::array<PaperSpelling, 2> Papers{{
    {"a4", pages::Paper::A4},
    {"letter", pages::Paper::Letter},
}};

// The modes that options select: one option, or a pair of which the first
// option's value becomes Request::First and the second's Request::Second.
// --week takes either partner, each a row; --year alone is a mode of its
// own, and with --doy another.
struct OptionMode {
    RequestMode Mode;
    Option FirstOption;
    std::optional<Option> SecondOption;
    bool TakesTime;   // whether a TIME operand may follow
    bool TakesScale;  // whether --scale (or --utc) applies: not to a count of GPS time or of Unix time
};

// The order of the rows does not decide between modes, as two chosen rows are refused. Rows may
// share a leading option (--week, --year) or a partner (--sow), and Chosen and MissingPartner work
// out the valid pairs from that sharing. A new pair therefore needs only its row here and its
// options above.
constexpr std::array<OptionMode, 12> OptionModes{{
    {RequestMode::WeekDay, Option::Week, Option::Day, true, false},
    {RequestMode::WeekSeconds, Option::Week, Option::SecondsOfWeek, false, false},
    {RequestMode::Week10Seconds, Option::Week10, Option::SecondsOfWeek, false, false},
    {RequestMode::YearDay, Option::Year, Option::DayOfYear, true, true},
    {RequestMode::YearSheet, Option::Year, std::nullopt, true, true},
    {RequestMode::Range, Option::From, Option::To, true, true},
    {RequestMode::Month, Option::Month, std::nullopt, true, true},
    {RequestMode::Mjd, Option::Mjd, std::nullopt, true, true},
    {RequestMode::Jd, Option::Jd, std::nullopt, false, true},
    {RequestMode::GpsSeconds, Option::GpsSeconds, std::nullopt, false, false},
    {RequestMode::Unix, Option::Unix, std::nullopt, false, false},
    {RequestMode::Today, Option::Today, std::nullopt, true, true},
}};

// Options that only modify one mode: --sod gives the time of --year
// --doy, --rollover the roll-overs of --week10.
struct ModeModifier {
    Option Modifier;
    RequestMode Mode;
    Option ModeOption;  // named in the message when the mode is missing
};

// A row makes its modifier an error in any other mode. It does not make the modifier required:
// that rule exists for --rollover alone and is written out in MisplacedModifier.
constexpr std::array<ModeModifier, 2> ModeModifiers{{
    {Option::SecondsOfDay, RequestMode::YearDay, Option::DayOfYear},
    {Option::Rollover, RequestMode::Week10Seconds, Option::Week10},
}};

// Jobs has index 36, which gives 37 lists in Gathered, one per option.
constexpr std::size_t OptionCount = static_cast<std::size_t>(Option::Jobs) + 1;

std::string_view SpellingOf(Option option) {
    // The result is dereferenced without a test for the end, so every Option needs a row in
    // Options. For Help the first match is --help, not -h.
    return std::ranges::find(Options, option, &OptionSpelling::Name)->Spelling;
}

Refusal Refuse(std::string message) {
    return {std::move(message)};
}

Refusal Refuse(std::string_view message, std::string_view argument) {
    return Refuse(std::string(message) + ShownArgument(argument));
}

// The refusal of a name that no scale has, listing the scales' names.
Refusal UnknownScale(std::string_view name) {
    return Refuse("escala de tempo desconhecida (use " + ScaleNamesListed() + "): ", name);
}

// Every value given to each option, in order; a flag given holds one empty
// value.
struct Gathered {
    // The values are copies, while the operands below are views into the caller's arguments and
    // are valid only as long as those are.
    std::array<std::vector<std::string>, OptionCount> Values;
    std::vector<std::string_view> Operands;

    std::vector<std::string>& operator[](Option option) { return Values[static_cast<std::size_t>(option)]; }
    // A flag counts as given through its one empty value, so an empty string here does not mean
    // that the option is absent.
    bool Given(Option option) { return !(*this)[option].empty(); }
    // Call it only after Given has returned true, since front() on an empty list is undefined. For
    // a repeatable option it yields just the first value.
    const std::string& Value(Option option) { return (*this)[option].front(); }
};

// Reads the options and operands without judging how they combine.
std::optional<std::string> Gather(std::span<const std::string_view> arguments, Gathered& gathered) {
    // The index also moves inside the loop, when an option takes the next argument as its value.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Everything after "--" is an operand, even with a leading dash: "-- -x" gives the operand
        // "-x", which would otherwise be looked up as an option.
        if (argument == EndOfOptions) {
            gathered.Operands.insert(gathered.Operands.end(),
                                     arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1, arguments.end());
            return std::nullopt;
        }
        // A lone "-" starts with a dash but stands for standard input, so it must be let through
        // here before the lookup refuses it.
        if (!argument.starts_with('-') || argument == StandardInputOperand) {
            gathered.Operands.push_back(argument);
            continue;
        }
        // Only the first equals sign splits, so --template=a=b has the value "a=b". Without one,
        // find gives npos and substr keeps the whole argument as the spelling.
        const std::size_t equals = argument.find('=');
        const std::string_view spelling = argument.substr(0, equals);
        const auto option = std::ranges::find(Options, spelling, &OptionSpelling::Spelling);
        if (option == Options.end()) {
            return std::string("opção desconhecida: ") + ShownArgument(argument);
        }
        std::vector<std::string>& values = gathered[option->Name];
        if (!values.empty() && !option->Repeatable) {
            return std::string("opção repetida: ") + ShownArgument(spelling);
        }
        // Kept apart from the attached text, because --week= gives an empty value while --week
        // alone takes the next argument.
        const bool hasEquals = equals != std::string_view::npos;
        const std::string_view attached = hasEquals ? argument.substr(equals + 1) : std::string_view();
        switch (option->Value) {
        case Takes::Nothing:
            if (hasEquals) {
                return std::string("esta opção não leva valor: ") + ShownArgument(argument);
            }
            // The empty entry is what makes Given true for a flag and what lets the test above
            // catch its repeat.
            values.emplace_back();
            break;
        case Takes::OptionalWord:
            // An attached value must be the word itself, so "--products=" with nothing after it is
            // refused too.
            if (hasEquals && attached != AllNamesWord) {
                return std::string("valor desconhecido de --products (use all-names): ") + ShownArgument(attached);
            }
            // The next argument is taken only if it is exactly this word. Anything else, such as a
            // date after --products, stays in place and is read as an operand on the next turn.
            if (!hasEquals && index + 1 < arguments.size() && arguments[index + 1] == AllNamesWord) {
                ++index;
                values.emplace_back(AllNamesWord);
            } else {
                // Either the attached word or, without an equals sign, an empty value, which
                // ReadListing takes as the plain product list.
                values.emplace_back(attached);
            }
            break;
        case Takes::Value:
            if (hasEquals) {
                values.emplace_back(attached);
            } else if (index + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, so a negative number works as
                // a value. By the same rule "--mjd --utc" reads "--utc" as the value of --mjd.
                values.emplace_back(arguments[++index]);
            } else {
                return std::string("falta o valor de ") + std::string(spelling);
            }
            break;
        }
    }
    return std::nullopt;
}

// A pair row is chosen when both its options are given; a single row when
// its option is, and no pair row that it leads has its partner.
bool Chosen(const OptionMode& mode, Gathered& gathered) {
    if (!gathered.Given(mode.FirstOption)) {
        return false;
    }
    if (mode.SecondOption) {
        return gathered.Given(*mode.SecondOption);
    }
    // With --year and --doy both given, the row of --year alone gives way to the pair, so one
    // command does not count as two modes. For an option that leads no pair, such as --mjd,
    // nothing matches and the row is chosen.
    return std::ranges::none_of(OptionModes, [&](const OptionMode& other) {
        return other.FirstOption == mode.FirstOption && other.SecondOption && gathered.Given(*other.SecondOption);
    });
}

// The message for a partner option given without the option that leads
// it, or for a leading option without any of its partners when it is no
// mode alone.
std::optional<std::string> MissingPartner(Gathered& gathered) {
    // Looks for partners without a leader: --sow alone gives "--sow exige --week ou --week10". One
    // leader is enough, so --sow with --week is not asked for --week10 as well.
    for (const OptionMode& mode : OptionModes) {
        // The test for a partner comes first. Without it, rows with no second option would compare
        // equal to each other in the search below.
        if (!mode.SecondOption || !gathered.Given(*mode.SecondOption) ||
            std::ranges::any_of(OptionModes, [&](const OptionMode& other) {
                return other.SecondOption == mode.SecondOption && gathered.Given(other.FirstOption);
            })) {
            continue;
        }
        std::string leaders;
        for (const OptionMode& other : OptionModes) {
            if (other.SecondOption == mode.SecondOption) {
                leaders += (leaders.empty() ? "" : std::string(AlternativeSeparator)) +
                           std::string(SpellingOf(other.FirstOption));
            }
        }
        return std::string(SpellingOf(*mode.SecondOption)) + std::string(NeedsPartnerMessage) + leaders;
    }
    // Looks for leaders of which no row is chosen: --week alone gives "--week exige --day ou
    // --sow". An option with a row of its own, such as --year, has a chosen row whenever it is
    // given, so the list of partners built below is never empty.
    for (const OptionMode& mode : OptionModes) {
        if (!gathered.Given(mode.FirstOption) || std::ranges::any_of(OptionModes, [&](const OptionMode& other) {
                return other.FirstOption == mode.FirstOption && Chosen(other, gathered);
            })) {
            continue;
        }
        std::string partners;
        for (const OptionMode& other : OptionModes) {
            if (other.FirstOption == mode.FirstOption && other.SecondOption) {
                partners += (partners.empty() ? "" : std::string(AlternativeSeparator)) +
                            std::string(SpellingOf(*other.SecondOption));
            }
        }
        return std::string(SpellingOf(mode.FirstOption)) + std::string(NeedsPartnerMessage) + partners;
    }
    return std::nullopt;
}

// The message for a modifier without its mode, or a mode without its
// required modifier (--week10 without --rollover).
std::optional<std::string> MisplacedModifier(Gathered& gathered, RequestMode mode) {
    // The mode must be final here. With --sod but no --doy, for example, the mode is not YearDay,
    // and the message names --doy as what is needed.
    for (const ModeModifier& modifier : ModeModifiers) {
        if (gathered.Given(modifier.Modifier) && mode != modifier.Mode) {
            return std::string(SpellingOf(modifier.Modifier)) + std::string(NeedsPartnerMessage) +
                   std::string(SpellingOf(modifier.ModeOption));
        }
    }
    // The reverse case, which the table does not cover: --week10 cannot go without its modifier,
    // whereas --year with --doy is complete without --sod.
    if (mode == RequestMode::Week10Seconds && !gathered.Given(Option::Rollover)) {
        return std::string(SpellingOf(Option::Week10)) + std::string(NeedsPartnerMessage) +
               std::string(SpellingOf(Option::Rollover));
    }
    return std::nullopt;
}

std::optional<scales::TimeScale> ReadScale(std::string_view name) {
    return scales::ScaleNamed(name);
}

// A station is one word of a line of output: no blank, no control.
bool HoldsBlankOrControl(std::string_view station) {
    while (!station.empty()) {
        const Utf8Character decoded = DecodeUtf8(station);
        // A byte that does not decode is skipped, not counted as a blank or a control character,
        // so it does not refuse the name. Removing one byte keeps the loop moving, as the decoded
        // length is zero.
        if (decoded.Length == 0) {
            station.remove_prefix(1);
            continue;
        }
        if (decoded.CodePoint == StationBlank || IsControlCodePoint(decoded.CodePoint)) {
            return true;
        }
        station.remove_prefix(decoded.Length);
    }
    return false;
}

// The products of --product, or the message for an unknown key, listing
// the keys.
std::optional<std::string> ReadProductKeys(std::string_view list, Request& request) {
    while (true) {
        const std::size_t comma = list.find(',');
        // At the last item the comma is npos and the rest of the list is the key. A trailing comma
        // gives an empty key, which is looked up like any other.
        const std::string_view key = list.substr(0, comma);
        const auto product = std::ranges::find(igs::Products(), key, &igs::ProductDescription::Key);
        if (product == igs::Products().end()) {
            std::vector<std::string> keys;
            for (const igs::ProductDescription& description : igs::Products()) {
                keys.emplace_back(description.Key);
            }
            return "produto desconhecido em --product (use " + JoinedList(keys, "ou") + "): " + ShownArgument(key);
        }
        // A key given twice is kept once, without a refusal, and the filter keeps the order of
        // first mention. A repeated item in --archive is refused instead.
        if (std::ranges::find(request.ProductFilter, product->Kind) == request.ProductFilter.end()) {
            request.ProductFilter.push_back(product->Kind);
        }
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        list.remove_prefix(comma + 1);
    }
}

// --fetch, --product and the options that only a fetch takes, or the
// message for options that do not go together.
std::optional<std::string> ReadFetch(Gathered& gathered, Request& request) {
    // Only --products and --best name files that can be fetched or filtered. Both --product and
    // --fetch need one of them, but --product also works without --fetch.
    const bool listsFiles = gathered.Given(Option::Best) || gathered.Given(Option::Products);
    if (gathered.Given(Option::ProductKeys)) {
        if (!listsFiles) {
            return std::string("--product exige --products ou --best");
        }
        if (std::optional<std::string> fault = ReadProductKeys(gathered.Value(Option::ProductKeys), request)) {
            return fault;
        }
    }
    // These change only how a fetch runs, so they are refused without one instead of being
    // ignored.
    for (const Option option : {Option::Uncompress, Option::Quiet, Option::Jobs}) {
        if (gathered.Given(option) && !gathered.Given(Option::Fetch)) {
            return std::string(SpellingOf(option)) + std::string(NeedsPartnerMessage) + "--fetch";
        }
    }
    if (!gathered.Given(Option::Fetch)) {
        return std::nullopt;
    }
    if (!listsFiles) {
        return std::string("--fetch exige --products ou --best");
    }
    // Comes after the check for a listing, so --fetch alone gets the message about the missing
    // --products or --best.
    if (gathered.Given(Option::Products) && gathered.Value(Option::Products) == AllNamesWord) {
        return std::string("--fetch baixa os arquivos que o IGS publicou: não vai com --products all-names");
    }
    if (gathered.Value(Option::Fetch).empty()) {
        return std::string("--fetch exige uma pasta");
    }
    request.FetchDirectory = gathered.Value(Option::Fetch);
    request.Uncompress = gathered.Given(Option::Uncompress);
    request.Quiet = gathered.Given(Option::Quiet);
    if (gathered.Given(Option::Jobs)) {
        // Two digits at most keep stoi from overflowing, and the digit test keeps it from
        // throwing. Text that fails becomes 0 and falls to the range check below: "08" gives 8,
        // while "100", "+4" and an empty value are refused. LargestJobs must therefore stay below
        // 100.
        const std::string& jobs = gathered.Value(Option::Jobs);
        const bool digits =
            !jobs.empty() && jobs.size() <= 2 && std::ranges::all_of(jobs, [](char c) { return c >= '0' && c <= '9'; });
        const int count = digits ? std::stoi(jobs) : 0;
        if (count < 1 || count > static_cast<int>(LargestJobs)) {
            return "--jobs aceita de 1 a " + std::to_string(LargestJobs) + ": " + ShownArgument(jobs);
        }
        request.Jobs = static_cast<std::size_t>(count);
    }
    return std::nullopt;
}

// What is listed for each instant, or the message for options that do not
// go together.
std::optional<std::string> ReadListing(Gathered& gathered, Request& request) {
    // The format and the page must already be in the request, as the checks below compare against
    // them. Both lists are empty when their option was not given.
    request.Templates = gathered[Option::Template];
    request.Stations = gathered[Option::Station];
    if (gathered.Given(Option::Print)) {
        // A --fetch beside --print is not tested here: it needs --products or --best, so ReadFetch
        // refuses it further down.
        if (gathered.Given(Option::Products) || gathered.Given(Option::Best) || !request.Templates.empty()) {
            return std::string("--print não vai com --products, --best, --template nem --fetch");
        }
        if (!request.Stations.empty()) {
            return std::string("--station vale para --template, não para --print");
        }
        if (request.Format != OutputFormat::Text || request.Page) {
            return std::string("--print escreve texto: não combina com --format json, csv, pdf ou svg");
        }
        request.PrintFormat = gathered.Value(Option::Print);
        // The choice of listing at the end leaves this value alone, since --products, --best and
        // --template have all been ruled out above.
        request.Listing = ListingKind::Print;
    }
    // Stands after the block for --print, so that --station with --print gets the message that
    // fits it.
    if (!request.Stations.empty() && request.Templates.empty()) {
        return std::string("--station exige --template");
    }
    for (const std::string& station : request.Stations) {
        if (station.empty()) {
            return std::string("nome de estação vazio em --station");
        }
        if (HoldsBlankOrControl(station)) {
            return std::string("nome de estação com espaço ou caractere de controle: ") + ShownArgument(station);
        }
    }
    if (gathered.Given(Option::Products) && !request.Templates.empty()) {
        return std::string("escolha --products ou --template, não os dois");
    }
    // Pages would pass this test, their format being Text, but ReadPage has already refused
    // --template with them.
    if (!request.Templates.empty() && request.Format != OutputFormat::Text) {
        return std::string("--template escreve texto: não combina com --format json ou csv");
    }
    if (gathered.Given(Option::Best) && (gathered.Given(Option::Products) || !request.Templates.empty())) {
        return std::string("--best não vai com --products nem com --template");
    }
    // The list is read before the check that something is listed, so a faulty list is reported
    // first.
    if (gathered.Given(Option::Archive)) {
        const Refusable<std::vector<fetch::Archive>> archives = ReadArchiveList(gathered.Value(Option::Archive));
        if (!archives) {
            return archives.Why().Message;
        }
        if (!gathered.Given(Option::Best) && !gathered.Given(Option::Products)) {
            return std::string("--archive exige --products ou --best");
        }
        request.Archives = *archives;
        // A list that was read without refusal holds at least one archive, so front() is valid.
        // The root kept here is that of the first one, the archive preferred by the user.
        request.ArchiveRoot = archives->front().Root;
    }
    if (std::optional<std::string> fault = ReadFetch(gathered, request)) {
        return fault;
    }
    if (gathered.Given(Option::Best)) {
        request.Listing = ListingKind::Best;
        return std::nullopt;
    }
    if (gathered.Given(Option::Products)) {
        // Without any of these options the listing keeps its default, under which ParseArguments
        // treats the run as one of plain records.
        request.Listing =
            gathered.Value(Option::Products) == AllNamesWord ? ListingKind::ProductsAllNames : ListingKind::Products;
    } else if (!request.Templates.empty()) {
        request.Listing = ListingKind::Templates;
    }
    return std::nullopt;
}

// The paper of a page, or the message for an unknown one, for --paper
// without a page, or for a page with a listing in place of the calendar.
std::optional<std::string> ReadPage(Gathered& gathered, Request& request) {
    // Runs before ReadListing, whose tests on the format alone do not see a page. The one listing
    // not named here is --print, which ReadListing refuses by looking at Page itself.
    if (request.Page &&
        (gathered.Given(Option::Products) || gathered.Given(Option::Best) || gathered.Given(Option::Template) ||
         gathered.Given(Option::Station) || gathered.Given(Option::Archive) || gathered.Given(Option::Fetch))) {
        return std::string(
            "--format pdf e svg desenham o calendário: não combinam com --products, --best, --template nem --fetch");
    }
    if (!gathered.Given(Option::Paper)) {
        return std::nullopt;
    }
    // An unknown paper is reported before a missing page format. Without --paper the request keeps
    // its default paper.
    const std::string& paper = gathered.Value(Option::Paper);
    const auto known = std::ranges::find(Papers, std::string_view(paper), &PaperSpelling::Spelling);
    if (known == Papers.end()) {
        return std::string("papel desconhecido (use a4 ou letter): ") + ShownArgument(paper);
    }
    if (!request.Page) {
        return std::string("--paper exige --format pdf ou svg");
    }
    request.Paper = known->Paper;
    return std::nullopt;
}

// The options that --span does not take: it reads each file's own scale,
// and lists records, products or the best files.
constexpr std::array<Option, 8> NotWithSpan{Option::Utc,      Option::Scale, Option::OutScale, Option::Add,
                                            Option::Template, Option::Print, Option::Station,  Option::Paper};

// --span and its files, --margin; or the message for what does not go
// with them. Every operand after --span is a file: "-" too is refused, as
// the files are read, not standard input.
std::optional<std::string> ReadSpan(Gathered& gathered, std::span<const std::string_view>& operands, Request& request) {
    // Called for other modes too, where its only task is to refuse a --margin that has no --span.
    if (!gathered.Given(Option::Span)) {
        if (gathered.Given(Option::Margin)) {
            return std::string(SpellingOf(Option::Margin)) + std::string(NeedsPartnerMessage) + "--span";
        }
        return std::nullopt;
    }
    for (const Option option : NotWithSpan) {
        if (gathered.Given(option)) {
            return "--span lê a escala de cada arquivo e vai só com --products, --best, --fetch, --margin e "
                   "--format: não com " +
                   std::string(SpellingOf(option));
        }
    }
    if (operands.empty()) {
        return std::string("--span exige um arquivo ou mais");
    }
    // Also catches a "-" that came after "--", since Gather puts both kinds in the same list.
    if (std::ranges::find(operands, StandardInputOperand) != operands.end()) {
        return std::string(
            "--span lê arquivos, não a entrada padrão: dê o caminho do arquivo (./- para um "
            "arquivo chamado -)");
    }
    request.Mode = RequestMode::Span;
    request.SpanFiles.assign(operands.begin(), operands.end());
    if (gathered.Given(Option::Margin)) {
        request.Margin = gathered.Value(Option::Margin);
    }
    // Empties the caller's view, as the files have been used. Otherwise the final check would
    // refuse the first of them as an extra argument.
    operands = {};
    return std::nullopt;
}

}  // namespace

Refusable<Request> ParseArguments(std::span<const std::string_view> arguments) {
    Gathered gathered;
    // Runs before --help is looked at, so an unknown or repeated option is refused even beside
    // --help.
    if (std::optional<std::string> fault = Gather(arguments, gathered)) {
        return Refuse(std::move(*fault));
    }

    Request request;
    // Help, and then the version, win over all else: the return comes before any check of how
    // options combine.
    if (gathered.Given(Option::Help)) {
        request.Mode = RequestMode::Help;
        return request;
    }
    if (gathered.Given(Option::Version)) {
        request.Mode = RequestMode::Version;
        return request;
    }
    // Must precede ReadPage and ReadListing, which both read the format or the page set here.
    if (gathered.Given(Option::Format)) {
        const std::string& format = gathered.Value(Option::Format);
        const auto known = std::ranges::find(Formats, std::string_view(format), &FormatSpelling::Spelling);
        if (known == Formats.end()) {
            return Refuse("formato desconhecido (use text, json, csv, pdf ou svg): ", format);
        }
        request.Format = known->Format;
        request.Page = known->Page;
    }
    if (std::optional<std::string> fault = ReadPage(gathered, request)) {
        return Refuse(std::move(*fault));
    }
    // Must come before the modes are counted. An incomplete pair chooses no row, so without this
    // check "--week 2238 X" would go on to read X as a date.
    if (std::optional<std::string> fault = MissingPartner(gathered)) {
        return Refuse(std::move(*fault));
    }
    if (std::optional<std::string> fault = ReadListing(gathered, request)) {
        return Refuse(std::move(*fault));
    }

    // Counts the modes asked for. The two flags start as true because they also serve the date
    // operand, which has no row in the table.
    int modes = 0;
    bool takesTime = true;
    bool takesScale = true;
    for (const OptionMode& mode : OptionModes) {
        if (Chosen(mode, gathered)) {
            ++modes;
            // If several rows are chosen the last one overwrites the others, which does no harm
            // because a count above one is refused below.
            request.Mode = mode.Mode;
            request.First = gathered.Value(mode.FirstOption);
            request.Second = mode.SecondOption ? gathered.Value(*mode.SecondOption) : std::string();
            takesTime = mode.TakesTime;
            takesScale = mode.TakesScale;
        }
    }

    // Without a mode option the first operand is the date, or "-".
    std::span<const std::string_view> operands = gathered.Operands;
    // Counted before ReadSpan runs, so that --span beside another mode is reported as two modes
    // and its operands are not read as files.
    if (gathered.Given(Option::Span)) {
        ++modes;
        takesTime = false;
    }
    if (modes <= 1) {
        if (std::optional<std::string> fault = ReadSpan(gathered, operands, request)) {
            return Refuse(std::move(*fault));
        }
    }
    // With no mode so far, "D T" gives D as First and leaves T for the time. After "-" no time is
    // taken, so the same T ends as an extra argument. With no operands at all the request keeps
    // its default mode.
    if (modes == 0 && !operands.empty()) {
        ++modes;
        request.Mode = operands.front() == StandardInputOperand ? RequestMode::Batch : RequestMode::Date;
        request.First = operands.front();
        takesTime = request.Mode == RequestMode::Date;
        operands = operands.subspan(1);
    }
    if (modes > 1) {
        return Refuse(
            std::string("escolha um só modo: DATA, -, --today, --week/--day, --week/--sow, --week10/--sow, "
                        "--year/--doy, --year, --month, --mjd, --jd, --gps-seconds, --unix, --from/--to ou --span"));
    }
    // Waits until here because a date operand or --span may have set the mode just above.
    if (std::optional<std::string> fault = MisplacedModifier(gathered, request.Mode)) {
        return Refuse(std::move(*fault));
    }
    if (gathered.Given(Option::Utc) && gathered.Given(Option::Scale)) {
        return Refuse(std::string("escolha --utc ou --scale, não os dois"));
    }
    // Recorded apart from the scale itself, so that a scale the user asked for can be told from
    // the default even when the two are equal.
    request.ScaleGiven = gathered.Given(Option::Utc) || gathered.Given(Option::Scale);
    if (gathered.Given(Option::Utc)) {
        request.Scale = scales::TimeScale::Utc;
    }
    if (gathered.Given(Option::Scale)) {
        const std::optional<scales::TimeScale> scale = ReadScale(gathered.Value(Option::Scale));
        if (!scale) {
            return UnknownScale(gathered.Value(Option::Scale));
        }
        request.Scale = *scale;
    }
    if (gathered.Given(Option::OutScale)) {
        const std::optional<scales::TimeScale> scale = ReadScale(gathered.Value(Option::OutScale));
        if (!scale) {
            return UnknownScale(gathered.Value(Option::OutScale));
        }
        // A listing of files or templates has no converted record in which the scale could show.
        // Relies on ReadListing having set the listing.
        if (request.Listing != ListingKind::Record && request.Listing != ListingKind::Print) {
            return Refuse(
                std::string("--out-scale vale para os registros: não vai com --products, --best nem --template"));
        }
        request.OutScale = *scale;
    }
    // False only for the modes whose row says so, such as --week with --day. A date, "-" and
    // --year keep the initial true or their row's value and accept a scale.
    if (request.ScaleGiven && !takesScale) {
        return Refuse(std::string(
            "--utc e --scale não se aplicam a --week, --week10, --gps-seconds nem --unix, que já dizem sua escala"));
    }
    // The option gives the time of day itself, so a TIME operand beside it is left over and
    // refused at the end.
    if (gathered.Given(Option::SecondsOfDay)) {
        request.SecondsOfDay = gathered.Value(Option::SecondsOfDay);
        takesTime = false;
    }
    if (gathered.Given(Option::Rollover)) {
        request.Rollover = gathered.Value(Option::Rollover);
    }
    if (gathered.Given(Option::Add)) {
        request.Add = gathered.Value(Option::Add);
    }
    // Takes a single operand, and only after the date has been removed, so in either form the
    // front one is the time.
    if (takesTime && !operands.empty()) {
        request.Time = std::string(operands.front());
        operands = operands.subspan(1);
    }
    // Both modes cover many days, which is what a page can draw. The same modes give a range of
    // days when no sheet is drawn.
    const bool sheetMode = request.Mode == RequestMode::Month || request.Mode == RequestMode::YearSheet;
    if (request.Page && !sheetMode) {
        return Refuse(
            std::string("--format pdf e svg desenham a página de um mês (--month) ou de um ano (--year), não um "
                        "intervalo de dias nem um instante"));
    }
    // A sheet is drawn for the text records and the pages only; else the
    // month or the year is a range of days, read at the time given.
    const bool drawsSheet = sheetMode && request.Format == OutputFormat::Text && request.Listing == ListingKind::Record;
    // With --format csv, --month accepts a time, since each day is then a record read at that
    // time. As a sheet it has no place for one.
    if (drawsSheet && request.Time) {
        return Refuse(SheetTakesNoTimeMessage, *request.Time);
    }
    if (drawsSheet && (request.ScaleGiven || request.Add || gathered.Given(Option::OutScale))) {
        // Names one option, in the fixed order --utc, --scale, --add, --out-scale. The last needs
        // no test, as the condition above leaves nothing else.
        return Refuse(SheetTakesNoTimeMessage, SpellingOf(gathered.Given(Option::Utc)     ? Option::Utc
                                                          : gathered.Given(Option::Scale) ? Option::Scale
                                                          : request.Add                   ? Option::Add
                                                                                          : Option::OutScale));
    }
    // Must stay last, when each step has taken its share. In a mode without a time, such as --jd,
    // the first operand already ends up here.
    if (!operands.empty()) {
        return Refuse("argumento a mais: ", operands.front());
    }
    return request;
}

}  // namespace orbivane::cli
