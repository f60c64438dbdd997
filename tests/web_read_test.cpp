/*
 * Checks how a typed line becomes a command for orbivane-cli, and that the web page's tables agree
 * with what the CLI accepts. ReadTypedLine is first compared with tables of expected arguments,
 * standard input and shell command. The same kind of result is then passed to RunInBrowser, so
 * that the CLI itself confirms the date. The later tests cut lists out of the JSON from
 * PageFactsJson with small regex helpers and run the CLI on their entries. The last one checks the
 * escaping in the JSON made from a reading.
 */
#include "web/core/BrowserRun.h"
#include "web/core/PageJson.h"
#include "web/core/TypedLine.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane {
namespace {

using web::ReadTypedLine;
using web::TypedLine;

using Arguments = std::vector<std::string>;

// ---------------------------------------------------------------------------
// A typed line as orbivane-cli's arguments and standard input.

struct TypedCase {
    // The views point at string literals in the tables below, which outlive every case.
    std::string_view Line;
    std::string_view Scale;
    Arguments Expected;
    // Left empty where a row does not state a command; the loops then skip that comparison.
    std::string_view Command;
};

TEST(TypedLine, FormsOfTheTableAsOrbivaneCliTakesThem) {
    // The chosen scale reaches the arguments only where it matters: under utc, the week, unix and
    // gps rows get no --scale, while the year, MJD and today rows get it in front. A gps choice
    // adds nothing in any row. For two bare numbers the day must exist in the year: 2016 366 is a
    // date, but 2022 367, 2022 0 and 2022 331.5 fall through to a week and its second.
    const std::vector<TypedCase> cases{
        // Keywords, English and Portuguese, in any case; other words as typed.
        {"semana 2238 sow 43200", "utc", {"--week", "2238", "--sow", "43200"}, "orbivane-cli --week 2238 --sow 43200"},
        {"Week 2238 SOW 0.5", "gps", {"--week", "2238", "--sow", "0.5"}, ""},
        {"semana 2238 dia 0 12:00:00", "gps", {"--week", "2238", "--day", "0", "12:00:00"}, ""},
        {"week10 190 rollover 2 sow 0", "gps", {"--week10", "190", "--rollover", "2", "--sow", "0"}, ""},
        {"ano 2022 doy 331", "utc", {"--scale", "utc", "--year", "2022", "--doy", "331"}, ""},
        {"year 2016 doy 366 sod 86400",
         "utc",
         {"--scale", "utc", "--year", "2016", "--doy", "366", "--sod", "86400"},
         ""},
        {"mjd 59910.5", "tai", {"--scale", "tai", "--mjd", "59910.5"}, "orbivane-cli --scale tai --mjd 59910.5"},
        {"jd 2459911", "gps", {"--jd", "2459911"}, "orbivane-cli --jd 2459911"},
        {"unix 1669550400", "utc", {"--unix", "1669550400"}, ""},
        {"gps 1353585618.123456789", "utc", {"--gps-seconds", "1353585618.123456789"}, ""},
        {"hoje", "utc", {"--scale", "utc", "--today"}, "orbivane-cli --scale utc --today"},
        {"today 12:00:00", "gps", {"--today", "12:00:00"}, ""},
        // Options as the CLI spells them; a scale of their own is kept.
        {"--week 2238 --sow 43200", "utc", {"--week", "2238", "--sow", "43200"}, ""},
        {"--utc --mjd 59910", "tai", {"--utc", "--mjd", "59910"}, ""},
        {"--year 2022 --doy 331", "glonass", {"--scale", "glonass", "--year", "2022", "--doy", "331"}, ""},
        // Two bare numbers: a year of four digits from 1980 and a day of it,
        // else a week and its second.
        {"2022 331", "gps", {"--year", "2022", "--doy", "331"}, "orbivane-cli --year 2022 --doy 331"},
        {"1980 1", "gps", {"--year", "1980", "--doy", "1"}, ""},
        {"2016 366", "gps", {"--year", "2016", "--doy", "366"}, ""},
        {"2238 43200", "utc", {"--week", "2238", "--sow", "43200"}, ""},
        {"1979 331", "gps", {"--week", "1979", "--sow", "331"}, ""},
        {"2022 367", "gps", {"--week", "2022", "--sow", "367"}, ""},
        {"2022 0", "gps", {"--week", "2022", "--sow", "0"}, ""},
        {"2022 331.5", "gps", {"--week", "2022", "--sow", "331.5"}, ""},
        {"12345 10", "gps", {"--week", "12345", "--sow", "10"}, ""},
        // One bare number: an MJD below 100000, a JD from 2400000 to below
        // 2500000.
        {"44244", "utc", {"--scale", "utc", "--mjd", "44244"}, ""},
        {"99999.999", "gps", {"--mjd", "99999.999"}, ""},
        {"2400000", "gps", {"--jd", "2400000"}, ""},
        {"2499999.5", "gps", {"--jd", "2499999.5"}, ""},
    };
    for (const TypedCase& c : cases) {
        const TypedLine typed = ReadTypedLine(c.Line, c.Scale);
        EXPECT_EQ(typed.Error, "") << c.Line;
        EXPECT_EQ(typed.Arguments, c.Expected) << c.Line;
        // These forms are carried wholly by their arguments, so nothing may be left for standard
        // input.
        EXPECT_EQ(typed.Input, "") << c.Line;
        if (!c.Command.empty()) {
            EXPECT_EQ(typed.Command, c.Command) << c.Line;
        }
    }
}

TEST(TypedLine, OtherLinesGoToStandardInputAsTyped) {
    // A lone "-" makes the CLI read standard input, and the command shows the same thing as an
    // echo piped into it. A single quote cannot stand inside single quotes, so it's closes the
    // quoting, adds an escaped quote and opens it again: 'it'\''s'.
    const std::vector<TypedCase> cases{
        {"2022-11-27T12:00:00Z", "gps", {"-"}, "echo '2022-11-27T12:00:00Z' | orbivane-cli -"},
        {"27/11/2022 12:00:00",
         "utc",
         {"--scale", "utc", "-"},
         "echo '27/11/2022 12:00:00' | orbivane-cli --scale utc -"},
        // A RINEX epoch line keeps its columns.
        {" 22 11 27 12  0  0.0000000  0 12G01G02", "gps", {"-"}, ""},
        {"2022 11 27 12 00 0.0", "gps", {"-"}, ""},
        {"-5", "gps", {"-"}, ""},
        {"it's", "gps", {"-"}, "echo 'it'\\''s' | orbivane-cli -"},
    };
    for (const TypedCase& c : cases) {
        const TypedLine typed = ReadTypedLine(c.Line, c.Scale);
        EXPECT_EQ(typed.Error, "") << c.Line;
        EXPECT_EQ(typed.Arguments, c.Expected) << c.Line;
        // The whole line comes back with one newline added. Leading and doubled spaces must
        // survive, since a RINEX epoch line is read by column.
        EXPECT_EQ(typed.Input, std::string(c.Line) + "\n") << c.Line;
        if (!c.Command.empty()) {
            EXPECT_EQ(typed.Command, c.Command) << c.Line;
        }
    }
}

// Percent signs, slashes and dots stay bare, while a dollar sign, a semicolon or a space brings
// single quotes around that argument alone. The scale "a b" is passed on as one argument without
// being checked here.
TEST(TypedLine, ArgumentsThatAShellWouldSplitAreQuotedInTheCommand) {
    EXPECT_EQ(ReadTypedLine("--template %W/igs%W%D.sp3.Z mjd 59910", "gps").Command,
              "orbivane-cli --template %W/igs%W%D.sp3.Z --mjd 59910");
    EXPECT_EQ(ReadTypedLine("--template $HOME;%Y mjd 59910", "gps").Command,
              "orbivane-cli --template '$HOME;%Y' --mjd 59910");
    EXPECT_EQ(ReadTypedLine("mjd 59910", "a b").Command, "orbivane-cli --scale 'a b' --mjd 59910");
}

TEST(TypedLine, RefusesAnEmptyLineAndANumberOfNoForm) {
    for (const std::string_view line : {"", "   \t "}) {
        const TypedLine typed = ReadTypedLine(line, "gps");
        EXPECT_NE(typed.Error, "") << '"' << line << '"';
        EXPECT_TRUE(typed.Arguments.empty());
    }
    // The first three lie just outside the MJD and JD ranges, and the last is too long for a
    // 64-bit integer. The message must offer both readings in seconds, repeating the number
    // exactly as typed.
    for (const std::string_view number : {"100000", "2399999.9", "2500000", "1669550400", "99999999999999999999999"}) {
        const TypedLine typed = ReadTypedLine(number, "gps");
        EXPECT_TRUE(typed.Arguments.empty()) << number;
        EXPECT_NE(typed.Error.find("«unix " + std::string(number) + "»"), std::string::npos) << typed.Error;
        EXPECT_NE(typed.Error.find("«gps " + std::string(number) + "»"), std::string::npos) << typed.Error;
    }
}

// Each form, run by orbivane-cli, names the instant that it should: a
// keyword that reached the CLI misspelt would be refused there.
TEST(TypedLine, EveryFormReadsItsInstantInOrbivaneCli) {
    // All name 27 November 2022, at midnight or noon. Week 2238 is 190 + 2 × 1024, and 2238 × 7 =
    // 15666 days after MJD 44244 gives 59910. Noon is 43200 seconds into the day, MJD 59910.5 or
    // JD 2459911.
    const std::vector<std::string_view> lines{
        "semana 2238 sow 43200",
        "2238 43200",
        "2022 331 ",
        "ano 2022 doy 331 sod 43200",
        "mjd 59910.5",
        "59910.5",
        "jd 2459911",
        "2459911",
        "gps 1353585600",
        "2022-11-27T12:00:00",
        "2022-11-27 12:00:00",
        "week10 190 rollover 2 sow 43200",
        "semana 2238 dia 0 12:00:00",
    };
    for (const std::string_view line : lines) {
        const TypedLine typed = ReadTypedLine(line, "gps");
        ASSERT_EQ(typed.Error, "") << line;
        Arguments arguments = typed.Arguments;
        // Printing the date alone lets lines with and without a time of day share one expected
        // output.
        arguments.insert(arguments.end(), {"--template", "%Y-%m-%d"});
        // Built after the insert, which may move the strings that these views point to; arguments
        // must then stay unchanged until the run ends.
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        const web::RunOutcome run = web::RunInBrowser(views, typed.Input, 0);
        EXPECT_EQ(run.Status, 0) << line << ": " << run.Err;
        EXPECT_EQ(run.Out, "2022-11-27\n") << line;
    }
}

// ---------------------------------------------------------------------------
// The page's tables, from the libraries' own.

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    // Collects the first capture group of each match, in text order, so a pattern needs at least
    // one group. The results are copies and do not depend on the text or the pattern afterwards.
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

std::string Section(const std::string& facts, std::string_view name) {
    // Skips the key, its two quotes and the colon, hence size + 3: for labels that is 9
    // characters. The opening quote keeps the search from stopping inside a longer key. The name
    // must be present in the text.
    const std::size_t start = facts.find("\"" + std::string(name) + "\":") + name.size() + 3;
    // The cut ends at the first closing bracket, so it suits arrays with no bracket inside them or
    // their strings.
    const std::size_t end = facts.find(']', start);
    return facts.substr(start, end - start);
}

// Gives the runs below one fixed third argument and an empty standard input. The views must refer
// to strings that live until the call returns.
web::RunOutcome RunAt(std::vector<std::string_view> arguments) {
    return web::RunInBrowser(arguments, "", 1669550400);
}

TEST(PageFacts, LabelsAreTheRecordsKeysInItsOrder) {
    const std::string facts = web::PageFactsJson(nullptr);
    // Cutting out the section first matters because the productLabels entries have a "key" member
    // too.
    const std::vector<std::string> labelled = Matches(Section(facts, "labels"), std::regex(R"re("key":"([^"]*)")re"));
    const web::RunOutcome record = RunAt({"--mjd", "59910", "--format", "json"});
    ASSERT_EQ(record.Status, 0) << record.Err;
    // A record key is a quoted name followed by a colon, just after a brace, comma or quote.
    // Comparing whole vectors checks the order as well as the names.
    EXPECT_EQ(labelled, Matches(record.Out, std::regex(R"re(["{,]"([a-z0-9_]+)":)re")));
    EXPECT_NE(facts.find(R"({"key":"gps_week","label":"Semana GPS"})"), std::string::npos) << facts;
}

TEST(PageFacts, ProductsScalesAndArchivesAreThoseOrbivaneCliTakes) {
    const std::string facts = web::PageFactsJson(nullptr);
    const std::vector<std::string> products =
        Matches(Section(facts, "productLabels"), std::regex(R"re("key":"([^"]*)")re"));
    // The exact count also keeps the loop from passing on an empty list; it has to change along
    // with the product table.
    ASSERT_EQ(products.size(), 9u) << facts;
    const web::RunOutcome listing = RunAt({"--mjd", "59910", "--products", "--format", "json"});
    ASSERT_EQ(listing.Status, 0) << listing.Err;
    for (const std::string& product : products) {
        // The closing quote in the search keeps a product from matching a longer name that begins
        // with it.
        EXPECT_NE(listing.Out.find("\"product\":\"" + product + "\""), std::string::npos) << product;
    }
    const std::vector<std::string> scales = Matches(Section(facts, "scales"), std::regex(R"re("([a-z]+)")re"));
    ASSERT_EQ(scales.size(), 8u) << facts;
    for (const std::string& scale : scales) {
        EXPECT_EQ(RunAt({"--scale", scale, "--mjd", "59910"}).Status, 0) << scale;
    }
    const std::vector<std::string> archives = Matches(Section(facts, "archives"), std::regex(R"re("([a-z]+)")re"));
    ASSERT_FALSE(archives.empty()) << facts;
    for (const std::string& archive : archives) {
        const web::RunOutcome run = RunAt({"--mjd", "59910", "--products", "--archive", archive});
        EXPECT_EQ(run.Status, 0) << archive << ": " << run.Err;
    }
    // An unknown archive must fail, otherwise the zero statuses above would prove nothing.
    EXPECT_NE(RunAt({"--mjd", "59910", "--products", "--archive", "nenhum"}).Status, 0);
}

TEST(PageFacts, TheLeapListsValidityIsTheDayOfItsExpiry) {
    // Expires at 2026-06-28 00:00:00 UTC: days from 1980-01-06.
    const utc::LeapSecondList list{{{0, 0}}, std::int64_t{16975} * 86400};
    // An expiry at exactly midnight must give the day that begins then, not the one before. With
    // no list the value is a bare JSON null, not a quoted string.
    EXPECT_NE(web::PageFactsJson(&list).find(R"("leapListExpiry":"2026-06-28")"), std::string::npos);
    EXPECT_NE(web::PageFactsJson(nullptr).find(R"("leapListExpiry":null)"), std::string::npos);
}

TEST(PageFacts, AReadingAsJsonEscapesItsTexts) {
    EXPECT_EQ(web::TypedLineJson(ReadTypedLine("a\"b\\c", "gps")),
              R"({"args":["-"],"input":"a\"b\\c\u000a","command":"echo 'a\"b\\c' | orbivane-cli -"})");
    // A reading with an error yields the error alone, without args, input or command, and its
    // accented letters pass through unescaped.
    EXPECT_EQ(web::TypedLineJson(TypedLine{{}, "", "", "não \"lido\""}), R"({"error":"não \"lido\""})");
}

}  // namespace
}  // namespace orbivane
