// orbivane-cli against the conversions that GNSSTk (SGL-UT/gnsstk, the
// toolkit behind the timeconvert program) publishes in its own tests and
// constants: each row runs orbivane-cli in-process with the instant of a
// GNSSTk example and checks the record's values that the example states.
// The numbers are GNSSTk's; every row names the file, the test function or
// constant, and the commit it was read at.

#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orbivane {
namespace {

using testing_support::CliRun;
using testing_support::RunIn;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    if (text.ends_with(separator)) {
        parts.emplace_back();
    }
    return parts;
}

// The one record of a CSV run, by key; empty unless the run wrote exactly a
// header and one record of as many fields, each line ended.
std::map<std::string, std::string> Record(const CliRun& run) {
    if (!run.Out.ends_with('\n')) {
        return {};
    }
    const std::vector<std::string> lines = Split(run.Out.substr(0, run.Out.size() - 1), '\n');
    if (lines.size() != 2) {
        return {};
    }
    const std::vector<std::string> keys = Split(lines[0], ',');
    const std::vector<std::string> values = Split(lines[1], ',');
    if (keys.size() != values.size()) {
        return {};
    }
    std::map<std::string, std::string> record;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        record[keys[index]] = values[index];
    }
    return record;
}

// ---------------------------------------------------------------------------
// GNSSTk's examples. The files are read at these commits of SGL-UT/gnsstk.

constexpr const char* TimeConverters = "core/tests/TimeHandling/TimeConverters_T.cpp at c0fdfbf";
constexpr const char* CommonTime = "core/tests/TimeHandling/CommonTime_T.cpp at 12bacc3";
constexpr const char* TimeConstants = "core/lib/TimeHandling/TimeConstants.hpp at 137bb74";

struct PeerExample {
    const char* File;     // in SGL-UT/gnsstk, at a commit
    const char* Example;  // the test function or constant in it, and its fact
    std::vector<std::string> Arguments;
    std::vector<std::pair<std::string, std::string>> Values;  // key, value
};

const std::vector<PeerExample> GnsstkExamples = {
    // Julian day numbers: the one of GNSSTk's dates in GPS time's range.
    {TimeConverters,
     "CalendartoJDTest: 2006-08-23 is Julian day 2453971",
     {"2006-08-23"},
     {{"julian_day_number", "2453971"}, {"julian_date", "2453970.5"}}},
    {TimeConverters,
     "JDtoCalendarTest: Julian day 2453971 is 2006-08-23 (from its noon)",
     {"--jd", "2453971.0"},
     {{"date", "2006-08-23"}, {"time", "12:00:00"}}},
    // Seconds of day, with fractions.
    {TimeConverters,
     "TimetoSODTest: 01:10:30.5 is second 4230.5 of the day",
     {"2022-11-27 01:10:30.5"},
     {{"seconds_of_day", "4230.5"}}},
    {TimeConverters,
     "TimetoSODTest: 23:59:59.99 is second 86399.99 of the day",
     {"2022-11-27 23:59:59.99"},
     {{"seconds_of_day", "86399.99"}}},
    {TimeConverters,
     "TimetoSODTest: 03:25:45.67 is second 12345.67 of the day",
     {"2022-11-27T03:25:45.67"},
     {{"seconds_of_day", "12345.67"}}},
    {TimeConverters,
     "SODtoTimeTest: second 12345.67 of the day is 03:25:45.67",
     {"--year", "2022", "--doy", "331", "--sod", "12345.67"},
     {{"date", "2022-11-27"}, {"time", "03:25:45.67"}, {"day_of_year", "331"}}},
    // Time systems.
    {CommonTime,
     "changeTimeSystemTest: UTC 1990-11-06 00:00:00 is GPS 00:00:06",
     {"--scale", "utc", "--out-scale", "gps", "1990-11-06 00:00:00"},
     {{"date", "1990-11-06"}, {"time", "00:00:06"}, {"time_scale", "gps"}, {"gps_minus_utc_seconds", "6"}}},
    {CommonTime,
     "changeTimeSystemTest: GPS 2004-11-16 00:00:00 is UTC 2004-11-15 23:59:47",
     {"--out-scale", "utc", "2004-11-16 00:00:00"},
     {{"date", "2004-11-15"}, {"time", "23:59:47"}, {"time_scale", "utc"}}},
    {CommonTime,
     "changeTimeSystemTest: UTC 1992-10-03 00:00:00 is GLONASS 03:00:00",
     {"--scale", "utc", "--out-scale", "glonass", "1992-10-03 00:00:00"},
     {{"date", "1992-10-03"}, {"time", "03:00:00"}, {"time_scale", "glonass"}}},
    {CommonTime,
     "changeTimeSystemTest: GLONASS 1995-05-10 03:00:00 is UTC 00:00:00",
     {"--scale", "glonass", "--out-scale", "utc", "1995-05-10 03:00:00"},
     {{"date", "1995-05-10"}, {"time", "00:00:00"}, {"time_scale", "utc"}}},
    {CommonTime,
     "changeTimeSystemTest: GLONASS to GLONASS leaves 1995-05-10 00:00:00",
     {"--scale", "glonass", "--out-scale", "glonass", "1995-05-10 00:00:00"},
     {{"date", "1995-05-10"}, {"time", "00:00:00"}}},
    {CommonTime,
     "changeTimeSystemTest: GPS 2020-01-01 00:00:00 is GLONASS 02:59:42",
     {"--out-scale", "glonass", "2020-01-01 00:00:00"},
     {{"date", "2020-01-01"}, {"time", "02:59:42"}, {"time_scale", "glonass"}}},
    // Time arithmetic across a second and a day; GNSSTk's examples are on
    // day 10 of its count, the same sums here on 2022-11-27 (day 331).
    {CommonTime,
     "rolloverTest: second 6789.000999 + 0.000001 s is 6789.001",
     {"--year", "2022", "--doy", "331", "--sod", "6789.000999", "--add", "0.000001"},
     {{"date", "2022-11-27"}, {"seconds_of_day", "6789.001"}}},
    {CommonTime,
     "rolloverTest: second 86399.0001 + 1 s is second 0.0001 of the next day",
     {"--year", "2022", "--doy", "331", "--sod", "86399.0001", "--add", "1"},
     {{"date", "2022-11-28"}, {"seconds_of_day", "0.0001"}}},
    {CommonTime,
     "rolloverTest: second 2.0001 - 3 s is second 86399.0001 of the day before",
     {"--year", "2022", "--doy", "331", "--sod", "2.0001", "--add", "-3"},
     {{"date", "2022-11-26"}, {"seconds_of_day", "86399.0001"}}},
    {CommonTime,
     "rolloverTest: second 10.000001 - 0.000002 s is 9.999999",
     {"--year", "2022", "--doy", "331", "--sod", "10.000001", "--add", "-0.000002"},
     {{"date", "2022-11-27"}, {"seconds_of_day", "9.999999"}}},
    // The epochs of the systems' weeks, and the day counts.
    {TimeConstants,
     "GPS_EPOCH_MJD 44244, GPS_EPOCH_JD 2444244.5: week 0, second 0",
     {"--mjd", "44244"},
     {{"date", "1980-01-06"},
      {"time", "00:00:00"},
      {"gps_week", "0"},
      {"seconds_of_week", "0"},
      {"julian_date", "2444244.5"}}},
    {TimeConstants,
     "GPS_WEEK_PER_EPOCH 1024: week 1024 is 10-bit week 0 of roll-over 1",
     {"--mjd", "51412"},
     {{"gps_week", "1024"}, {"gps_week_in_rollover", "0"}, {"gps_rollover_count", "1"}}},
    {TimeConstants,
     "GPS_WEEK_PER_EPOCH 1024: 10-bit week 190 of roll-over 2 is week 2238",
     {"--week10", "190", "--rollover", "2", "--sow", "0.5"},
     {{"gps_week", "2238"}, {"date", "2022-11-27"}, {"time", "00:00:00.5"}}},
    {TimeConstants,
     "GAL_EPOCH_MJD 51412, GAL_EPOCH_JD 2451412.5: Galileo week 0, second 0",
     {"--mjd", "51412"},
     {{"date", "1999-08-22"}, {"galileo_week", "0"}, {"galileo_seconds_of_week", "0"}, {"julian_date", "2451412.5"}}},
    {TimeConstants,
     "QZS_EPOCH_MJD 44244: QZSS time is GPS time",
     {"--scale", "qzss", "--out-scale", "gps", "--mjd", "44244"},
     {{"date", "1980-01-06"}, {"time", "00:00:00"}, {"gps_week", "0"}}},
    {TimeConstants,
     "BDS_EPOCH_MJD 53736, BDS_EPOCH_JD 2453736.5: BeiDou week 0, second 0",
     {"--scale", "beidou", "--out-scale", "beidou", "--mjd", "53736"},
     {{"date", "2006-01-01"},
      {"time", "00:00:00"},
      {"beidou_week", "0"},
      {"beidou_seconds_of_week", "0"},
      {"julian_date", "2453736.5"}}},
    {TimeConstants,
     "MJD_TO_JD 2400000.5: MJD 59910.5 is JD 2459911",
     {"--scale", "utc", "--out-scale", "utc", "--mjd", "59910.5"},
     {{"date", "2022-11-27"}, {"time", "12:00:00"}, {"modified_julian_date", "59910.5"}, {"julian_date", "2459911"}}},
    {TimeConstants,
     "MJD_JDAY 2400001: MJD 59910 is Julian day 2459911",
     {"--mjd", "59910"},
     {{"modified_julian_day", "59910"}, {"julian_day_number", "2459911"}}},
    {TimeConstants,
     "UNIX_MJD 40587: UTC midnight of MJD 59910 is Unix second (59910 - 40587) 86400",
     {"--scale", "utc", "--mjd", "59910"},
     {{"unix_seconds", "1669507200"}}},
    {TimeConstants,
     "UNIX_MJD 40587: Unix second 1669507200.5 is UTC 2022-11-27 00:00:00.5",
     {"--unix", "1669507200.5", "--out-scale", "utc"},
     {{"date", "2022-11-27"}, {"time", "00:00:00.5"}}},
};

TEST(CliPeersTest, AgreesWithGnsstksPublishedConversions) {
    for (const PeerExample& example : GnsstkExamples) {
        SCOPED_TRACE(std::string("gnsstk ") + example.File + ", " + example.Example);
        std::vector<std::string> arguments = example.Arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const CliRun run = RunIn(arguments);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::map<std::string, std::string> record = Record(run);
        ASSERT_FALSE(record.empty()) << run.Out;
        for (const auto& [key, value] : example.Values) {
            const auto field = record.find(key);
            ASSERT_NE(field, record.end()) << key;
            EXPECT_EQ(field->second, value) << key;
        }
    }
}

}  // namespace
}  // namespace orbivane
