#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane {
namespace {

using testing_support::CliRun;
using testing_support::IersListFile;
using testing_support::Setting;

// ---------------------------------------------------------------------------
// orbivane-cli --print run in-process, with the IERS list of the tests.

constexpr std::string_view MissingListPath = "/nonexistent/orbivane/leap-seconds.list";

CliRun RunIn(const std::vector<std::string>& arguments, std::string_view input = {},
             std::string_view leapSecondsPath = IersListFile().Path()) {
    Setting setting;
    setting.Input = input;
    setting.LeapSecondsPath = leapSecondsPath;
    return testing_support::RunIn(arguments, setting);
}

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// ---------------------------------------------------------------------------
// Every keyword, at instants whose values were worked out apart from the
// program, with Python's fractions and datetime from the definitions: the
// GPS epoch 1980-01-06 is MJD 44244 and JD = MJD + 2400000.5; TAI = GPS +
// 19 s, TT = TAI + 32.184 s, GLONASS = UTC + 3 h, BDT = GPS - 14 s from GPS
// week 1356, the Galileo week the GPS week - 1024; POSIX time writes
// 23:59:60 as the next day's 00:00:00; the day of a leap second lasts
// 86401 s, and each day is an equal share of the year (astropy's
// decimalyear); a fraction of a day or a year has the fewest digits that
// read back, to the nearest, the same nanosecond.

constexpr std::string_view EveryKeyword =
    "%Y %y %m %d %h %M %S %f %n %W %F %G %E %D %w %g %s %J %Q %U %v %L %Lg %B %Bg %P %H %ha %hb %hc %t %%";

TEST(CliPrint, WritesEveryKeywordExactlyOnTheRecordsScale) {
    const struct {
        std::vector<std::string> Instant;
        std::string_view Line;
    } rows[] = {
        {{"2022-11-27", "12:34:56.789"},
         "2022 22 11 27 12 34 56 56.789 331 2238 2238 190 2 0 0 45296.789 45296.789 2459911.0242683912037 "
         "59910.5242683912037 1669552478.789 2022.90554594079781837 1214 45296.789 882 45282.789 gps m 12 12 12 30 "
         "%"},
        // TT is 51.184 s ahead: the calendar moves, the weeks do not.
        {{"2022-11-27", "12:34:56.789", "--out-scale", "tt"},
         "2022 22 11 27 12 35 47 47.973 331 2238 2238 190 2 0 0 45296.789 45347.973 2459911.02486079861111 "
         "59910.52486079861111 1669552478.789 2022.90554756383181126 1214 45296.789 882 45282.789 tt m 12 12 12 30 %"},
        {{"2022-11-27", "12:34:56.789", "--out-scale", "tai"},
         "2022 22 11 27 12 35 15 15.789 331 2238 2238 190 2 0 0 45296.789 45315.789 2459911.02448829861111 "
         "59910.52448829861111 1669552478.789 2022.90554654328386606 1214 45296.789 882 45282.789 tai m 12 12 12 30 "
         "%"},
        // The inserted second, GPS 2017-01-01 00:00:17.5.
        {{"--utc", "2016-12-31", "23:59:60.5", "--out-scale", "utc"},
         "2016 16 12 31 23 59 60 60.5 366 1930 1930 906 1 0 0 17.5 86400.5 2457754.49999421302994 "
         "57753.99999421302994 1483228800.5 2016.9999999841886064 906 17.5 574 3.5 utc x 21 18 12 45 %"},
        {{"--scale", "utc", "2016-12-31", "23:59:60.5", "--out-scale", "glonass"},
         "2017 17 01 01 02 59 60 60.5 001 1930 1930 906 1 0 0 17.5 10800.5 2457754.62500434022754 "
         "57754.12500434022754 1483228800.5 2017.00034247764445902 906 17.5 574 3.5 glonass c 00 00 00 45 %"},
        // Before the Galileo and BeiDou epochs their values are missing.
        {{"1980-01-06"},
         "1980 80 01 06 00 00 00 00 006 0000 0 0 0 0 0 0 0 2444244.5 44244 315964800 1980.01366120218579235 - - - - "
         "gps a 00 00 00 00 %"},
        {{"2147483647-12-31", "23:59:59.999999999"},
         "2147483647 47 12 31 23 59 59 59.999999999 365 112050224731 112050224731 603 109424047 2 2 "
         "259199.999999999 86399.999999999 784354017364.49999999999999 784351617363.99999999999999 "
         "67767976233532781.999999999 2147483647.99999999999999997 112050223707 259199.999999999 112050223375 "
         "259185.999999999 gps x 21 18 12 45 %"},
    };
    for (const auto& row : rows) {
        const CliRun run = RunIn(With({"--print", std::string(EveryKeyword)}, row.Instant));
        EXPECT_EQ(run.Out, std::string(row.Line) + "\n") << row.Instant.front() << " " << run.Err;
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
    }
}

TEST(CliPrint, WritesALineForEachInstantOfEveryMode) {
    const struct {
        std::vector<std::string> Arguments;
        std::string_view Input;
        std::string_view Out;
    } rows[] = {
        {{"--print", "%Y-%m-%d %D", "--from", "2022-12-31", "--to", "2023-01-02"},
         {},
         "2022-12-31 6\n2023-01-01 0\n2023-01-02 1\n"},
        {{"--print", "%n", "--month", "2024-02"}, {}, ""},  // the lines counted below
        {{"--print", "%F %g", "--week", "2238", "--sow", "43200.5"}, {}, "2238 43200.5\n"},
        {{"--print", "%Y-%m-%dT%h:%M:%f", "--jd", "2459911.0"}, {}, "2022-11-27T12:00:00\n"},
        {{"--print", "%U", "--unix", "1669550382.5"}, {}, "1669550382.5\n"},
        {{"--print", "%h:%M:%f %P", "--today", "--out-scale", "utc"}, {}, "12:00:00 utc\n"},
        {{"--print", "%Y%n %s", "--add", "-0.5", "2022-11-27"}, {}, "2022330 86399.5\n"},
        {{"--print", "%s", "-"}, "2022-11-27 12:00:00.5\n\n2022 11 27 12 00  0.0000000\n", "43200.5\n43200\n"},
    };
    for (const auto& row : rows) {
        const CliRun run = RunIn(row.Arguments, row.Input);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        if (!row.Out.empty()) {
            EXPECT_EQ(run.Out, row.Out) << row.Arguments.front();
        }
    }
    const CliRun february = RunIn({"--print", "%n", "--month", "2024-02"});
    EXPECT_EQ(std::ranges::count(february.Out, '\n'), 29);
    EXPECT_TRUE(february.Out.starts_with("032\n") && february.Out.ends_with("\n060\n")) << february.Out;
}

// A refused line of standard input is said, and the others are written.
TEST(CliPrint, GoesOnPastARefusedLineOfStandardInput) {
    const CliRun run = RunIn({"--print", "%Y%n", "-"}, "2022-11-27\n2022-02-30\n2022-11-28\n");
    EXPECT_EQ(run.Out, "2022331\n2022332\n");
    EXPECT_EQ(run.Err, "orbivane-cli: linha 2: data inexistente: 2022-02-30\n");
    EXPECT_EQ(run.ExitCode, 2);
}

TEST(CliPrint, RefusesWhatItCannotWrite) {
    const std::string usage = "Use orbivane-cli --help para ver o uso.\n";
    const struct {
        std::vector<std::string> Arguments;
        std::string Err;
    } rows[] = {
        {{"--print", "%Y %r", "2022-11-27"},
         "orbivane-cli: %r é a estação de --template e não vale em --print: %Y %r\n"},
        {{"--print", "%Y-%q", "2022-11-27"}, "orbivane-cli: palavra-chave desconhecida na posição 4 de --print: %q\n"},
        {{"--print", "ação %j", "2022-11-27"},
         "orbivane-cli: palavra-chave desconhecida na posição 6 de --print: %j (no GNSSTk, dia do ano; aqui %n)\n"},
        {{"--print", "%Y %03j", "2022-11-27"},
         "orbivane-cli: largura na posição 4 de --print: %03j (as larguras são fixas: cada palavra-chave escreve "
         "sempre os seus algarismos, como %n os 3 do dia do ano)\n"},
        {{"--print", "%Y%", "2022-11-27"}, "orbivane-cli: palavra-chave desconhecida na posição 3 de --print: %\n"},
        {{"--print", "%Y\t%n", "2022-11-27"}, "orbivane-cli: caractere de controle em --print: %Y\\t%n\n"},
        {{"--print", "%Y", "--station", "BRAZ", "2022-11-27"},
         "orbivane-cli: --station vale para --template, não para --print\n" + usage},
        {{"--print", "%Y", "--template", "%Y", "2022-11-27"},
         "orbivane-cli: --print não vai com --products, --best, --template nem --fetch\n" + usage},
        {{"--print", "%Y", "--products", "2022-11-27"},
         "orbivane-cli: --print não vai com --products, --best, --template nem --fetch\n" + usage},
        {{"--print", "%Y", "--best", "2022-11-27"},
         "orbivane-cli: --print não vai com --products, --best, --template nem --fetch\n" + usage},
        {{"--print", "%Y", "--format", "json", "2022-11-27"},
         "orbivane-cli: --print escreve texto: não combina com --format json, csv, pdf ou svg\n" + usage},
        {{"--print", "%Y", "--format", "pdf", "--month", "2022-11"},
         "orbivane-cli: --print escreve texto: não combina com --format json, csv, pdf ou svg\n" + usage},
        {{"--print", "%Y", "--print", "%n", "2022-11-27"}, "orbivane-cli: opção repetida: --print\n" + usage},
    };
    for (const auto& row : rows) {
        const CliRun run = RunIn(row.Arguments);
        EXPECT_EQ(run.Err, row.Err) << row.Arguments[1];
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.ExitCode, 2);
    }
}

// Without the leap-second list the UTC values are missing, with a warning,
// and a scale that follows the leap seconds cannot be written.
TEST(CliPrint, NeedsTheLeapSecondListOnlyForUtc) {
    const CliRun gps = RunIn({"--print", "%J", "2022-11-27"}, {}, MissingListPath);
    EXPECT_EQ(gps.Out, "2459910.5\n");
    EXPECT_EQ(gps.Err, "");
    const CliRun unix = RunIn({"--print", "%J %U", "2022-11-27"}, {}, MissingListPath);
    EXPECT_EQ(unix.Out, "2459910.5 -\n");
    EXPECT_TRUE(unix.Err.starts_with("orbivane-cli: aviso: sem os valores UTC: ")) << unix.Err;
    EXPECT_EQ(unix.ExitCode, 0);
    const CliRun utc = RunIn({"--print", "%J", "--out-scale", "utc", "2022-11-27"}, {}, MissingListPath);
    EXPECT_EQ(utc.Out, "");
    EXPECT_TRUE(utc.Err.starts_with("orbivane-cli: lista de segundos bissextos ilegível: ")) << utc.Err;
    EXPECT_EQ(utc.ExitCode, 1);
}

// Templates take the new keywords at the GPS instant, and read the list
// only for %U, so that a template of file names needs none, as ever.
TEST(CliPrint, TemplatesTakeTheNewKeywordsAtTheGpsInstant) {
    const CliRun run = RunIn({"--template", "%Y%n%H %f %J %U %L/%Lg %B/%Bg %P", "--utc", "2016-12-31", "23:59:60.5"});
    EXPECT_EQ(run.Out, "2017001a 17.5 2457754.5002025462963 1483228800.5 906/17.5 574/3.5 gps\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const CliRun withoutList = RunIn({"--template", "igs%W%D.sp3 %Q", "2022-11-27"}, {}, MissingListPath);
    EXPECT_EQ(withoutList.Out, "igs22380.sp3 59910\n");
    EXPECT_EQ(withoutList.Err, "");
    EXPECT_EQ(RunIn({"--template", "%U", "2022-11-27"}, {}, MissingListPath).Out, "-\n");
}

}  // namespace
}  // namespace orbivane
