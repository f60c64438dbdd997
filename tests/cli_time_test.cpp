#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbivane {
namespace {

using namespace testing_support;

// One record of an instant, as CSV fields by name.
struct Written {
    CliRun Run;
    std::string operator[](std::string_view key) const { return Field(Run, key); }
};

Written Record(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--format", "csv"});
    return {RunIn(arguments)};
}

// The GPS instant that arguments name, as the record's gps_seconds.
std::string GpsSecondsOf(std::vector<std::string> arguments) {
    return Record(std::move(arguments))["gps_seconds"];
}

// ---------------------------------------------------------------------------
// Every form of the record read back gives the instant it was written
// from, on every scale: at fractions of all nine digits, around the leap
// second inserted before 2017-01-01 (GPS - UTC 17 s, then 18 s), and at
// the first and the last instant of the calendar.

const char* const RoundTripInstants[] = {
    "1353587696.789",              // 2022-11-27 12:34:56.789
    "1353587696.000000001",        //
    "1167264016.999999999",        // 2016-12-31 23:59:59.999999999 UTC
    "1167264017",                  // 2016-12-31 23:59:60 UTC, 2017-01-01 02:59:60 GLONASS
    "1167264017.5",                //
    "1167264018",                  // 2017-01-01 00:00:00 UTC
    "630763148.816",               // 2000-01-01 12:00:00 TT, J2000.0
    "0",                           // the first instant of GPS time
    "67767975917567999.999999999"  // the last of the calendar
};

const char* const Scales[] = {"gps", "utc", "tai", "tt", "glonass", "galileo", "beidou", "qzss"};

TEST(CliTimeForms, DateAndTimeOnEveryScaleReadBackExactly) {
    for (const char* instant : RoundTripInstants) {
        for (const char* scale : Scales) {
            const Written written = Record({"--gps-seconds", instant, "--out-scale", scale});
            ASSERT_EQ(written.Run.ExitCode, 0) << written.Run.Err;
            ASSERT_EQ(written["time_scale"], scale);
            const std::string date = written["date"];
            const std::string time = written["time"];
            const std::string context = std::string(instant) + " " + scale + " " + date + " " + time;
            EXPECT_EQ(GpsSecondsOf({"--scale", scale, date, time}), instant) << context;
            EXPECT_EQ(GpsSecondsOf({"--scale", scale, date + "T" + time}), instant) << context;
            EXPECT_EQ(GpsSecondsOf({"--scale", scale, date + " " + time}), instant) << context;
            EXPECT_EQ(GpsSecondsOf({"--scale", scale, "--jd", written["julian_date"]}), instant) << context;
            EXPECT_EQ(GpsSecondsOf({"--scale", scale, "--mjd", written["modified_julian_date"]}), instant) << context;
            EXPECT_EQ(GpsSecondsOf({"--scale", scale, "--year", date.substr(0, date.size() - 6), "--doy",
                                    written["day_of_year"], "--sod", written["seconds_of_day"]}),
                      instant)
                << context;
        }
    }
}

TEST(CliTimeForms, WeeksSecondsAndUnixTimeReadBackExactly) {
    for (const char* instant : RoundTripInstants) {
        const Written written = Record({"--gps-seconds", instant});
        ASSERT_EQ(written.Run.ExitCode, 0) << written.Run.Err;
        EXPECT_EQ(GpsSecondsOf({"--week", written["gps_week"], "--sow", written["seconds_of_week"]}), instant);
        EXPECT_EQ(GpsSecondsOf({"--week10", written["gps_week_in_rollover"], "--rollover",
                                written["gps_rollover_count"], "--sow", written["seconds_of_week"]}),
                  instant);
        EXPECT_EQ(GpsSecondsOf({"--gps-seconds", written["gps_seconds"]}), instant);
        const std::string unix = written["unix_seconds"];
        if (written["utc_time"].starts_with("23:59:60")) {
            // POSIX time names no inserted second: it is read as the
            // second after it, 00:00:00 of the next day.
            const std::string_view text(instant);
            const std::string fraction(text.substr(std::min(text.find('.'), text.size())));
            EXPECT_EQ(GpsSecondsOf({"--unix", unix}), "1167264018" + fraction) << instant;
        } else if (!unix.empty()) {
            EXPECT_EQ(GpsSecondsOf({"--unix", unix}), instant) << instant;
        }
    }
}

// A RINEX epoch, an ISO 8601 instant and a date with a time on standard
// input, mixed.
TEST(CliTimeForms, StandardInputTakesEveryLineForm) {
    Setting setting;
    setting.Input =
        "2022 11 27 12 00  0.0000000\n"
        "2022 11 27 12 34 56.7890000\n"
        "2022-11-27T12:00:00.5Z\n"
        "2022-11-27T12:00:00.5\n"
        "27/11/2022 12:00:00.000000001\n"
        "2016 12 31 23 59 60.5000000\n"
        "2022 11 27 12 00\n";
    const CliRun run = RunIn({"--format", "csv", "-", "--utc"}, setting);
    EXPECT_EQ(run.ExitCode, 2);
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 7u) << run.Err;
    std::vector<std::string> seconds;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        seconds.push_back(CsvFields(lines[line])[16]);
    }
    // All UTC: 18 s behind GPS time in 2022; the Z agrees with --utc.
    EXPECT_EQ(seconds, (std::vector<std::string>{"1353585618", "1353587714.789", "1353585618.5", "1353585618.5",
                                                 "1353585618.000000001", "1167264017.5"}));
    EXPECT_EQ(run.Err,
              "orbivane-cli: linha 7: linha em forma não reconhecida (use DATA [HORA], DATAThora ou a época RINEX "
              "AAAA MM DD HH MM SS.F): 2022 11 27 12 00\n");
}

// The epoch lines of RINEX files, as the files write them, each on the
// scale that its format defines: an observation epoch or a RINEX 2
// navigation record on --scale's (GPS time unless given), a RINEX 3
// navigation record on its system's. On that scale the record gives the
// line's own date and time back; GPS time shows the difference.
TEST(CliTimeForms, StandardInputTakesRinexEpochLinesOnTheirScales) {
    const struct {
        std::string Line;
        std::string Scale;
        std::string GpsSeconds;
    } epochs[] = {
        {" 22 11 27 12  0  0.0000000  0 12G01G02G03G04G05G06G07G08G09G10G11G12", "gps", "1353585600"},
        {"> 2022 11 27 12 00  0.0000000  0 12", "gps", "1353585600"},
        {" 1 22 11 27 12  0  0.0 0.798045657575E-04 0.227373675443E-11 0.000000000000E+00", "gps", "1353585600"},
        {"G01 2022 11 27 12 00 00 0.798045657575E-04 0.227373675443E-11 0.000000000000E+00", "gps", "1353585600"},
        {"E01 2022 11 27 12 00 00", "galileo", "1353585600"},
        {"C01 2022 11 27 12 00 00 2.969256602228e-04 2.196998138970e-11 0.000000000000e+00", "beidou", "1353585614"},
        {"R01 2022 11 27 12 00 00-0.137668102980E-04-0.454747350886E-11 0.900000000000E+02", "utc", "1353585618"},
    };
    for (const auto& epoch : epochs) {
        Setting setting;
        setting.Input = epoch.Line + "\n";
        const CliRun run = RunIn({"-", "--format", "csv", "--out-scale", epoch.Scale}, setting);
        ASSERT_EQ(run.ExitCode, 0) << epoch.Line << ": " << run.Err;
        EXPECT_EQ(Field(run, "gps_seconds"), epoch.GpsSeconds) << epoch.Line;
        EXPECT_EQ(Field(run, "date") + " " + Field(run, "time"), "2022-11-27 12:00:00") << epoch.Line;
    }

    // --utc is the scale of an observation epoch, and contradicts a
    // navigation record's; the lines of epoch records that hold no epoch,
    // and a field out of range, are refused with their reasons.
    Setting setting;
    setting.Input =
        " 22 11 27 12  0  0.0000000  0  1G01\n"
        "> 2016 12 31 23 59 60.5000000  0  1\n"
        "C01 2022 11 27 12 00 00\n"
        "                                G13G14\n"
        "> EPH G01 LNAV\n"
        " 22 13 27 12  0  0.0000000  0  1G01\n";
    const CliRun run = RunIn({"-", "--utc", "--format", "csv"}, setting);
    EXPECT_EQ(run.ExitCode, 2);
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u) << run.Err;
    EXPECT_EQ(CsvFields(lines[1])[16], "1353585618");
    EXPECT_EQ(CsvFields(lines[2])[16], "1167264017.5");
    EXPECT_EQ(run.Err,
              "orbivane-cli: linha 3: a linha RINEX está em beidou, como o formato define, e --scale diz utc: "
              "C01 2022 11 27 12 00 00\n"
              "orbivane-cli: linha 4: continuação da lista de satélites de uma época RINEX 2, sem época: G13G14\n"
              "orbivane-cli: linha 5: início de registro de navegação RINEX 4, sem época (a época está na linha "
              "seguinte): > EPH G01 LNAV\n"
              "orbivane-cli: linha 6: mês fora de 1 a 12 (época de observação RINEX 2): 22 13 27 12  0  0.0000000  "
              "0  1G01\n");

    // GPS time has no second 60.
    setting.Input = "> 2016 12 31 23 59 60.5000000  0  1\n";
    EXPECT_EQ(RunIn({"-", "--format", "csv"}, setting).Err,
              "orbivane-cli: linha 1: segundo 60 numa escala sem segundos bissextos (gps): > 2016 12 31 23 59 "
              "60.5000000  0  1\n");
}

// ---------------------------------------------------------------------------
// Values worked out by hand from the definitions.

TEST(CliTimeForms, ValuesOfTheScalesAndTheDayNumbers) {
    // J2000.0: JD 2451545.0 TT, 2000-01-01 11:58:55.816 UTC; GPS - UTC was
    // 13 s, so 11:59:08.816 GPS.
    const Written j2000 = Record({"2000-01-01", "11:59:08.816", "--out-scale", "tt"});
    EXPECT_EQ(j2000["date"], "2000-01-01");
    EXPECT_EQ(j2000["time"], "12:00:00");
    EXPECT_EQ(j2000["julian_date"], "2451545");
    EXPECT_EQ(j2000["modified_julian_date"], "51544.5");
    EXPECT_EQ(j2000["seconds_of_day"], "43200");
    EXPECT_EQ(j2000["utc_time"], "11:58:55.816");
    EXPECT_EQ(GpsSecondsOf({"--jd", "2451545.0", "--scale", "tt"}), j2000["gps_seconds"]);

    // The inserted second: 23:59:60.5 UTC is 02:59:60.5 in Moscow; its
    // UTC day is 86401 s long.
    const Written leap = Record({"--utc", "2016-12-31", "23:59:60.5", "--out-scale", "glonass"});
    EXPECT_EQ(leap["date"], "2017-01-01");
    EXPECT_EQ(leap["time"], "02:59:60.5");
    EXPECT_EQ(leap["seconds_of_day"], "10800.5");
    EXPECT_EQ(leap["gps_seconds"], "1167264017.5");
    const Written leapUtc = Record({"--utc", "2016-12-31", "23:59:60.5", "--out-scale", "utc"});
    EXPECT_EQ(leapUtc["seconds_of_day"], "86400.5");
    EXPECT_EQ(leapUtc["unix_seconds"], "1483228800.5");

    // Unix time as the issue gives it: 2022-11-27 11:59:42.5 UTC.
    const Written unix = Record({"--unix", "1669550382.5"});
    EXPECT_EQ(unix["utc_time"], "11:59:42.5");
    EXPECT_EQ(unix["time"], "12:00:00.5");

    // Half of 2022 (a common year) is 182.5 days: 2022-07-02 12:00:00.
    EXPECT_EQ(Record({"2022-07-02", "12:00:00"})["decimal_year"], "2022.5");
    // Each day an equal share of the year, as astropy's decimalyear gives
    // it: after the leap second of 1981-06-30, 181/365 of 1981 has passed
    // (counting that day's 86401 s would give 1981.4958904269...); during
    // it, 180 days and 86400.5 of 86401 s; a leap year's last second, 365
    // days and 86400.5 of 86401 s of 366 days. Shortest digits, from exact
    // fractions.
    for (const auto& [instant, decimalYear] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--utc", "1981-07-01", "--out-scale", "utc"}, "1981.4958904109589041"},
             {{"--utc", "1981-06-30", "23:59:60.5", "--out-scale", "utc"}, "1981.49589039510419162"},
             {{"--utc", "2016-12-31", "23:59:60.5", "--out-scale", "utc"}, "2016.9999999841886064"},
             {{"--utc", "1981-07-01", "--out-scale", "gps"}, "1981.4958904426686961"},
         }) {
        EXPECT_EQ(Record(instant)["decimal_year"], decimalYear) << instant[1];
    }
    // BeiDou time is 14 s behind: GPS time's first instant is on its
    // 1980-01-05, and TAI is 19 s ahead.
    EXPECT_EQ(Record({"--gps-seconds", "0", "--out-scale", "beidou"})["time"], "23:59:46");
    EXPECT_EQ(Record({"--gps-seconds", "0", "--out-scale", "tai"})["time"], "00:00:19");
    EXPECT_EQ(GpsSecondsOf({"--scale", "beidou", "1980-01-05", "23:59:46"}), "0");
    EXPECT_EQ(GpsSecondsOf({"--scale", "galileo", "1999-08-22"}), GpsSecondsOf({"--week", "1024", "--sow", "0"}));
    EXPECT_EQ(Record({"--week", "1024", "--sow", "1.25"})["galileo_seconds_of_week"], "1.25");
}

// --add counts seconds as they pass: across the inserted second, two
// seconds after 23:59:59 UTC are 00:00:00 UTC, and a negative span with a
// fraction moves back.
TEST(CliTimeForms, AddCountsEverySecondThatPasses) {
    const Written across = Record({"--utc", "2016-12-31", "23:59:59", "--add", "2", "--out-scale", "utc"});
    EXPECT_EQ(across["date"], "2017-01-01");
    EXPECT_EQ(across["time"], "00:00:00");
    EXPECT_EQ(GpsSecondsOf({"--gps-seconds", "10", "--add", "-1.5"}), "8.5");
    EXPECT_EQ(GpsSecondsOf({"--gps-seconds", "10.25", "--add", "-0.000000001"}), "10.249999999");
    Setting setting;
    setting.Input = "2022-11-27 00:00:00\n2022-11-28\n";
    const CliRun lines = RunIn({"-", "--add", "86400", "--format", "csv"}, setting);
    ASSERT_EQ(Lines(lines.Out).size(), 3u) << lines.Err;
    EXPECT_EQ(CsvFields(Lines(lines.Out)[2])[0], "2022-11-29");
}

// ---------------------------------------------------------------------------
// Refusals, each with its exit code.

TEST(CliTimeForms, RefusesWhatNamesNoInstant) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Err;
    } cases[] = {
        {{"2022-11-27", "12:00:00.1234567891"},
         "mais de nove casas decimais (o limite é o nanossegundo) em 12:00:00.1234567891"},
        {{"--sow", "1.0000000001", "--week", "1"},
         "mais de nove casas decimais (o limite é o nanossegundo) em --sow: 1.0000000001"},
        {{"--gps-seconds", "1."},
         "número inválido (use algarismos e, se quiser, um ponto e a fração) em --gps-seconds: 1."},
        {{"2022-11-27", "12:00:00."}, "hora em forma não reconhecida (use HH:MM:SS ou HH:MM:SS.F): 12:00:00."},
        {{"--jd", "2444244.4"}, "JD antes do início do tempo GPS (2444244.5): 2444244.4"},
        {{"--scale", "tai", "--jd", "2444244.5"}, "data antes do início do tempo GPS (1980-01-06): --jd 2444244.5"},
        {{"--mjd", "59910.5", "12:00:00"}, "um MJD com fração já diz a hora: --mjd 59910.5 12:00:00"},
        {{"--utc", "--year", "2022", "--doy", "331", "--sod", "86400"},
         "segundos do dia além do fim do dia: --year 2022 --doy 331 --sod 86400"},
        {{"--year", "2016", "--doy", "366", "--sod", "86400"},
         "segundos do dia além do fim do dia: --year 2016 --doy 366 --sod 86400"},
        {{"--scale", "gps", "2022-11-27T12:00:00Z"},
         "o Z final diz UTC, outra escala que a de --scale: 2022-11-27T12:00:00Z"},
        {{"2022-11-27 12:00:00", "13:00:00"}, "a hora já vem com a data: 13:00:00"},
        {{"--week10", "1024", "--rollover", "0", "--sow", "0"}, "semana de 10 bits fora de 0 a 1023: 1024"},
        {{"--unix", "315964799.5"}, "data antes do início do tempo GPS (1980-01-06): --unix 315964799.5"},
        {{"--gps-seconds", "1", "--add", "-2"}, "data antes do início do tempo GPS (1980-01-06): --add -2"},
        {{"--gps-seconds", "67767975917567999.5", "--add", "0.5"},
         "data depois do fim do calendário (2147483647-12-31): --add 0.5"},
        {{"--scale", "glonass", "2016-12-31", "02:59:60"},
         "não houve segundo bissexto inserido neste instante (UTC): 2016-12-31 02:59:60"},
    };
    for (const auto& row : cases) {
        const CliRun run = RunIn(row.Arguments);
        EXPECT_EQ(run.ExitCode, 2) << row.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "orbivane-cli: " + row.Err + "\n");
    }
    const std::vector<std::string> malformed[] = {
        {"--scale", "gmt", "2022-11-27"},
        {"--utc", "--scale", "utc", "2022-11-27"},
        {"--scale", "tai", "--week", "1", "--sow", "0"},
        {"--scale", "utc", "--unix", "0"},
        {"--out-scale", "utc", "--products", "2022-11-27"},
        {"--week10", "1", "--sow", "0"},
        {"--sod", "5", "2022-11-27"},
    };
    for (const std::vector<std::string>& arguments : malformed) {
        const CliRun run = RunIn(arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments.front();
        EXPECT_TRUE(run.Err.ends_with("Use orbivane-cli --help para ver o uso.\n")) << run.Err;
    }
    // A scale with leap seconds read or written without the list.
    Setting noList;
    noList.LeapSecondsPath = "/nonexistent/leap-seconds.list";
    EXPECT_EQ(RunIn({"--out-scale", "glonass", "2022-11-27"}, noList).ExitCode, 1);
    EXPECT_EQ(RunIn({"--scale", "glonass", "2022-11-27"}, noList).ExitCode, 1);
    EXPECT_EQ(RunIn({"--out-scale", "tt", "2022-11-27"}, noList).ExitCode, 0);
}

}  // namespace
}  // namespace orbivane
