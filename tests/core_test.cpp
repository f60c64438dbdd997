#include "support/GpsCalendarInverse.h"
#include "core/GpsTime.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace orbivane {
namespace {

GpsTimeResult Calculate(const DateTimeInput& input) {
    GpsTimeResult result = CalculateGpsTime(input);
    BuildOrbitProductNames(result);
    return result;
}

// ---------------------------------------------------------------------------
// Worked examples: every field of every row.

struct WorkedExample {
    DateTimeInput Input;
    double JulianDayNumber;
    double WeekNumber;
    std::int32_t DayOfYear;
    const char* WeekdayName;
    double GpsDayOfWeek;
    double SecondsOfWeek;
    const char* Final;
    const char* Rapid;
    const char* UltraRapid;
};

// clang-format off
const WorkedExample WorkedExamples[] = {
    {{6, 1, 1980, 0, 0, 1}, 2444245, 0, 6, "Domingo", 0, 1, "igs00000.sp3.Z", "igr00000.sp3.Z", "igu00000_00.sp3.Z"},
    {{12, 1, 1980, 23, 59, 59}, 2444251, 0, 12, "Sábado", 6, 604799, "igs00006.sp3.Z", "igr00006.sp3.Z", "igu00006_00.sp3.Z"},
    {{13, 1, 1980, 0, 0, 0}, 2444252, 1, 13, "Domingo", 0, 0, "igs00010.sp3.Z", "igr00010.sp3.Z", "igu00010_00.sp3.Z"},
    {{31, 12, 1980, 8, 15, 30}, 2444605, 51, 366, "Quarta-Feira", 3, 288930, "igs00513.sp3.Z", "igr00513.sp3.Z", "igu00513_00.sp3.Z"},
    {{3, 3, 1999, 10, 20, 30}, 2451241, 999, 62, "Quarta-Feira", 3, 296430, "igs09993.sp3.Z", "igr09993.sp3.Z", "igu09993_00.sp3.Z"},
    {{6, 3, 1999, 23, 59, 59}, 2451244, 999, 65, "Sábado", 6, 604799, "igs09996.sp3.Z", "igr09996.sp3.Z", "igu09996_00.sp3.Z"},
    {{22, 8, 1999, 0, 0, 0}, 2451413, 1024, 234, "Domingo", 0, 0, "igs10240.sp3.Z", "igr10240.sp3.Z", "igu10240_00.sp3.Z"},
    {{29, 2, 2000, 12, 0, 0}, 2451604, 1051, 60, "Terça-Feira", 2, 216000, "igs10512.sp3.Z", "igr10512.sp3.Z", "igu10512_00.sp3.Z"},
    {{1, 3, 2000, 0, 0, 0}, 2451605, 1051, 61, "Quarta-Feira", 3, 259200, "igs10513.sp3.Z", "igr10513.sp3.Z", "igu10513_00.sp3.Z"},
    {{31, 12, 2000, 23, 59, 59}, 2451910, 1095, 366, "Domingo", 0, 86399, "igs10950.sp3.Z", "igr10950.sp3.Z", "igu10950_00.sp3.Z"},
    {{1, 1, 2001, 0, 0, 0}, 2451911, 1095, 1, "Segunda-Feira", 1, 86400, "igs10951.sp3.Z", "igr10951.sp3.Z", "igu10951_00.sp3.Z"},
    {{7, 4, 2019, 0, 0, 0}, 2458581, 2048, 97, "Domingo", 0, 0, "igs20480.sp3.Z", "igr20480.sp3.Z", "igu20480_00.sp3.Z"},
    {{28, 2, 2100, 12, 0, 0}, 2488128, 6269, 59, "Domingo", 0, 43200, "igs62690.sp3.Z", "igr62690.sp3.Z", "igu62690_00.sp3.Z"},
    {{29, 2, 2100, 12, 0, 0}, 2488129, 6269, 60, "Segunda-Feira", 1, 129600, "igs62691.sp3.Z", "igr62691.sp3.Z", "igu62691_00.sp3.Z"},
    {{1, 3, 2100, 12, 0, 0}, 2488130, 6269, 61, "Terça-Feira", 2, 216000, "igs62692.sp3.Z", "igr62692.sp3.Z", "igu62692_00.sp3.Z"},
    {{30, 8, 2171, 23, 59, 59}, 2514244, 9999, 242, "Sábado", 6, 604799, "igs99996.sp3.Z", "igr99996.sp3.Z", "igu99996_00.sp3.Z"},
    {{31, 8, 2171, 0, 0, 0}, 2514245, 10000, 243, "Domingo", 0, 0, "igs100000.sp3.Z", "igr100000.sp3.Z", "igu100000_00.sp3.Z"},
    {{31, 12, 2147483647, 23, 59, 59}, 784370123476, 112052525604, 365, "Quarta-Feira", 3, 345599,
     "igs1120525256043.sp3.Z", "igr1120525256043.sp3.Z", "igu1120525256043_00.sp3.Z"},
};
// clang-format on

void PrintTo(const WorkedExample& example, std::ostream* out) {
    *out << example.Input.Day << "/" << example.Input.Month << "/" << example.Input.Year << " " << example.Input.Hour
         << ":" << example.Input.Minute << ":" << example.Input.Second;
}

class WorkedExampleTest : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExampleTest, GivesEveryField) {
    const WorkedExample& example = GetParam();
    const GpsTimeResult result = Calculate(example.Input);
    EXPECT_EQ(result.JulianDayNumber, example.JulianDayNumber);
    EXPECT_EQ(result.WeekNumber, example.WeekNumber);
    EXPECT_EQ(result.DayOfYear, example.DayOfYear);
    EXPECT_EQ(result.WeekdayName, example.WeekdayName);
    EXPECT_EQ(result.GpsDayOfWeek, example.GpsDayOfWeek);
    EXPECT_EQ(result.SecondsOfWeek, example.SecondsOfWeek);
    EXPECT_EQ(result.FinalOrbitFile, example.Final);
    EXPECT_EQ(result.RapidOrbitFile, example.Rapid);
    EXPECT_EQ(result.UltraRapidOrbitFile, example.UltraRapid);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedExampleTest, testing::ValuesIn(WorkedExamples));

TEST(CalculateGpsTime, LeavesTheFileNamesEmpty) {
    const GpsTimeResult result = CalculateGpsTime({7, 4, 2019, 12, 0, 0});
    EXPECT_TRUE(result.FinalOrbitFile.empty());
    EXPECT_TRUE(result.RapidOrbitFile.empty());
    EXPECT_TRUE(result.UltraRapidOrbitFile.empty());
}

TEST(CalculateGpsTime, WeekdayNamesAreUtf8) {
    // clang-format off
    EXPECT_EQ(CalculateGpsTime({2, 1, 2024, 0, 0, 0}).WeekdayName, "Ter\xC3\xA7" "a-Feira");
    EXPECT_EQ(CalculateGpsTime({6, 1, 2024, 0, 0, 0}).WeekdayName, "S\xC3\xA1" "bado");
    // clang-format on
}

// ---------------------------------------------------------------------------
// Week text of the product names.

TEST(BuildOrbitProductNames, PadsTheWeekToFourDigitsAndNeverCutsIt) {
    struct Case {
        double Week;
        double Day;
        const char* WeekAndDay;
    };
    const Case cases[] = {
        {0, 0, "00000"},      {9, 6, "00096"},
        {10, 1, "00101"},     {99, 2, "00992"},
        {100, 3, "01003"},    {999, 4, "09994"},
        {1000, 5, "10005"},   {9999, 6, "99996"},
        {10000, 0, "100000"}, {112052525604.0, 3, "1120525256043"},
    };
    for (const Case& c : cases) {
        GpsTimeResult result{};
        result.WeekNumber = c.Week;
        result.GpsDayOfWeek = c.Day;
        BuildOrbitProductNames(result);
        const std::string weekAndDay = c.WeekAndDay;
        EXPECT_EQ(result.FinalOrbitFile, "igs" + weekAndDay + ".sp3.Z") << c.Week;
        EXPECT_EQ(result.RapidOrbitFile, "igr" + weekAndDay + ".sp3.Z") << c.Week;
        EXPECT_EQ(result.UltraRapidOrbitFile, "igu" + weekAndDay + "_00.sp3.Z") << c.Week;
    }
}

// ---------------------------------------------------------------------------
// Agreement with the proleptic Gregorian calendar of std::chrono, which
// shares nothing with the Julian-date formula, for every day on which the
// two calendars coincide.

constexpr std::int64_t UnixEpochJulianDayNumber = 2440588;  // 01/01/1970
constexpr std::int64_t GpsEpochJulianDayNumber = 2444245;   // 06/01/1980

const char* const PortugueseWeekdays[] = {"Domingo",      "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                          "Quinta-Feira", "Sexta-Feira",   "Sábado"};

struct ExpectedDay {
    std::int64_t JulianDayNumber;
    std::int64_t WeekNumber;
    std::int32_t DayOfYear;
    unsigned GpsDayOfWeek;
};

ExpectedDay FromDayCount(std::int64_t julianDayNumber, std::int32_t dayOfYear) {
    const std::int64_t daysSinceGpsEpoch = julianDayNumber - GpsEpochJulianDayNumber;
    return {julianDayNumber, daysSinceGpsEpoch / 7, dayOfYear, static_cast<unsigned>(daysSinceGpsEpoch % 7)};
}

void ExpectDay(const DateTimeInput& input, const ExpectedDay& expected) {
    const GpsTimeResult result = Calculate(input);
    const std::string where = std::to_string(input.Day) + "/" + std::to_string(input.Month) + "/" +
                              std::to_string(input.Year) + " " + std::to_string(input.Hour) + ":" +
                              std::to_string(input.Minute) + ":" + std::to_string(input.Second);
    ASSERT_EQ(result.JulianDayNumber, static_cast<double>(expected.JulianDayNumber)) << where;
    ASSERT_EQ(result.WeekNumber, static_cast<double>(expected.WeekNumber)) << where;
    ASSERT_EQ(result.DayOfYear, expected.DayOfYear) << where;
    ASSERT_EQ(result.GpsDayOfWeek, static_cast<double>(expected.GpsDayOfWeek)) << where;
    ASSERT_EQ(result.WeekdayName, PortugueseWeekdays[expected.GpsDayOfWeek]) << where;
    const double seconds = 86400.0 * expected.GpsDayOfWeek + 3600.0 * input.Hour + 60.0 * input.Minute + input.Second;
    ASSERT_EQ(result.SecondsOfWeek, seconds) << where;

    const std::string week = std::to_string(expected.WeekNumber);
    const std::string weekAndDay =
        std::string(week.size() < 4 ? 4 - week.size() : 0, '0') + week + static_cast<char>('0' + expected.GpsDayOfWeek);
    ASSERT_EQ(result.FinalOrbitFile, "igs" + weekAndDay + ".sp3.Z") << where;
    ASSERT_EQ(result.RapidOrbitFile, "igr" + weekAndDay + ".sp3.Z") << where;
    ASSERT_EQ(result.UltraRapidOrbitFile, "igu" + weekAndDay + "_00.sp3.Z") << where;
}

TEST(GregorianAgreement, EveryDayFromTheGpsEpochTo28February2100) {
    using namespace std::chrono;
    const sys_days first = year{1980} / January / 6;
    const sys_days last = year{2100} / February / 28;
    const DateTimeInput times[] = {
        {0, 0, 0, 0, 0, 0}, {0, 0, 0, 11, 59, 59}, {0, 0, 0, 12, 0, 0}, {0, 0, 0, 23, 59, 59}};
    for (sys_days day = first; day <= last; day += days{1}) {
        const year_month_day date{day};
        const std::int64_t julianDayNumber = day.time_since_epoch().count() + UnixEpochJulianDayNumber;
        const auto dayOfYear = static_cast<std::int32_t>((day - sys_days{date.year() / January / 1}).count() + 1);
        const ExpectedDay expected = FromDayCount(julianDayNumber, dayOfYear);
        ASSERT_EQ(weekday{day}.c_encoding(), expected.GpsDayOfWeek);
        for (DateTimeInput input : times) {
            input.Day = static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
            input.Month = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
            input.Year = static_cast<int>(date.year());
            ExpectDay(input, expected);
        }
    }
}

// ---------------------------------------------------------------------------
// After 28/02/2100 the calendar keeps a leap year every fourth year. A day
// counter that walks the dates one by one with that rule gives the expected
// numbers from the last day both calendars share.

std::int32_t DaysInMonthEveryFourthYearLeap(std::int32_t month, std::int32_t year) {
    static constexpr std::int32_t Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : Lengths[month - 1];
}

TEST(EveryFourthYearRule, WalksDayByDayFrom28February2100To2500) {
    DateTimeInput date{28, 2, 2100, 0, 0, 0};
    std::int64_t julianDayNumber = 2488128;
    std::int32_t dayOfYear = 59;
    while (date.Year <= 2500) {
        const DateTimeInput times[] = {{date.Day, date.Month, date.Year, 0, 0, 0},
                                       {date.Day, date.Month, date.Year, 23, 59, 59}};
        for (const DateTimeInput& input : times) {
            ExpectDay(input, FromDayCount(julianDayNumber, dayOfYear));
        }
        ++julianDayNumber;
        ++dayOfYear;
        if (++date.Day > DaysInMonthEveryFourthYearLeap(date.Month, date.Year)) {
            date.Day = 1;
            if (++date.Month > 12) {
                date.Month = 1;
                ++date.Year;
                dayOfYear = 1;
            }
        }
    }
}

TEST(EveryFourthYearRule, CenturyYearsAreLeapYears) {
    using namespace std::chrono;
    struct Case {
        DateTimeInput Input;
        std::int32_t DayOfYear;
        std::int64_t DaysAheadOfGregorian;
    };
    // From 01/03 of each century year not divisible by 400 the count runs
    // one more day ahead of the Gregorian calendar.
    const Case cases[] = {
        {{29, 2, 2100, 0, 0, 0}, 60, 0}, {{31, 12, 2100, 0, 0, 0}, 366, 1}, {{1, 3, 2100, 0, 0, 0}, 61, 1},
        {{28, 2, 2200, 0, 0, 0}, 59, 1}, {{1, 3, 2200, 0, 0, 0}, 61, 2},    {{1, 3, 2300, 0, 0, 0}, 61, 3},
        {{1, 3, 2400, 0, 0, 0}, 61, 3},  {{1, 3, 2500, 0, 0, 0}, 61, 4},    {{31, 12, 2500, 0, 0, 0}, 366, 4},
    };
    for (const Case& c : cases) {
        const bool leapDay = c.Input.Month == 2 && c.Input.Day == 29;
        // 29/02/2100 is not a Gregorian date: it is numbered as 1 March.
        const year_month_day gregorian =
            leapDay ? year{c.Input.Year} / March / 1
                    : year{c.Input.Year} / static_cast<unsigned>(c.Input.Month) / static_cast<unsigned>(c.Input.Day);
        const std::int64_t julianDayNumber =
            sys_days{gregorian}.time_since_epoch().count() + UnixEpochJulianDayNumber + c.DaysAheadOfGregorian;
        ExpectDay(c.Input, FromDayCount(julianDayNumber, c.DayOfYear));
    }
}

// ---------------------------------------------------------------------------
// Across the whole 32-bit year range the day number equals the Julian
// calendar's day number minus 13, computed here with exact integers by a
// formula unrelated to the 365.25 / 30.6001 one.

std::int64_t JulianCalendarDayNumber(std::int64_t day, std::int64_t month, std::int64_t year) {
    const std::int64_t beforeMarch = (14 - month) / 12;
    const std::int64_t marchYear = year + 4800 - beforeMarch;
    const std::int64_t marchMonth = month + 12 * beforeMarch - 3;
    return day + (153 * marchMonth + 2) / 5 + 365 * marchYear + marchYear / 4 - 32083;
}

std::int32_t DayOfYearEveryFourthYearLeap(std::int32_t day, std::int32_t month, std::int32_t year) {
    std::int32_t dayOfYear = day;
    for (std::int32_t earlier = 1; earlier < month; ++earlier) {
        dayOfYear += DaysInMonthEveryFourthYearLeap(earlier, year);
    }
    return dayOfYear;
}

TEST(ExactCalendar, RandomDatesAcrossTheWholeYearRange) {
    std::mt19937_64 generator(20261215);
    std::uniform_int_distribution<std::int32_t> years(1981, std::numeric_limits<std::int32_t>::max());
    std::uniform_int_distribution<std::int32_t> months(1, 12);
    std::uniform_int_distribution<std::int32_t> hours(0, 23);
    std::uniform_int_distribution<std::int32_t> sixty(0, 59);
    for (int sample = 0; sample < 200000; ++sample) {
        const std::int32_t year = years(generator);
        const std::int32_t month = months(generator);
        std::uniform_int_distribution<std::int32_t> days(1, DaysInMonthEveryFourthYearLeap(month, year));
        const DateTimeInput input{days(generator), month, year, hours(generator), sixty(generator), sixty(generator)};
        const std::int64_t julianDayNumber = JulianCalendarDayNumber(input.Day, input.Month, input.Year) - 13;
        ExpectDay(input,
                  FromDayCount(julianDayNumber, DayOfYearEveryFourthYearLeap(input.Day, input.Month, input.Year)));
    }
}

// ---------------------------------------------------------------------------
// The whole day belongs to its date even at the largest years, where a
// Julian date held in a 64-bit double resolves only some seconds and would
// push 23:59:59 into the next day.

TEST(WholeDayInvariance, FirstAndLastSecondAgreeNearTheLargestYear) {
    const DateTimeInput dates[] = {
        {31, 12, 2147483647, 0, 0, 0}, {1, 1, 2147483647, 0, 0, 0},  {29, 2, 2147483644, 0, 0, 0},
        {28, 2, 2147483647, 0, 0, 0},  {1, 3, 2147483646, 0, 0, 0},  {15, 7, 2147483600, 0, 0, 0},
        {31, 1, 2147483647, 0, 0, 0},  {30, 6, 1999999999, 0, 0, 0}, {31, 12, 536870911, 0, 0, 0},
    };
    for (const DateTimeInput& midnight : dates) {
        DateTimeInput lastSecond = midnight;
        lastSecond.Hour = 23;
        lastSecond.Minute = 59;
        lastSecond.Second = 59;
        const GpsTimeResult first = Calculate(midnight);
        const GpsTimeResult last = Calculate(lastSecond);
        EXPECT_EQ(first.JulianDayNumber, last.JulianDayNumber) << midnight.Year << "-" << midnight.Month;
        EXPECT_EQ(first.WeekNumber, last.WeekNumber) << midnight.Year << "-" << midnight.Month;
        EXPECT_EQ(first.DayOfYear, last.DayOfYear) << midnight.Year << "-" << midnight.Month;
        EXPECT_EQ(first.WeekdayName, last.WeekdayName) << midnight.Year << "-" << midnight.Month;
        EXPECT_EQ(last.SecondsOfWeek - first.SecondsOfWeek, 86399.0) << midnight.Year << "-" << midnight.Month;
    }
}

// ---------------------------------------------------------------------------
// The inverse calendar: a date from a Julian day number, from a GPS week and
// day, and from a year and day of the year. Each date it gives must be a
// real date of the every-fourth-year calendar that CalculateGpsTime maps
// straight back to the numbers it came from.

// "d/m/y", or "none": compared as text, so a mismatch prints both dates.
std::string DateText(const std::optional<CalendarDate>& date) {
    if (!date) {
        return "none";
    }
    return std::to_string(date->Day) + "/" + std::to_string(date->Month) + "/" + std::to_string(date->Year);
}

// Checks every inverse at one day number against the forward calculation.
void ExpectInverseAt(std::int64_t julianDayNumber) {
    const std::optional<CalendarDate> date = DateOfJulianDayNumber(julianDayNumber);
    ASSERT_TRUE(date.has_value()) << julianDayNumber;
    ASSERT_GE(date->Month, 1) << julianDayNumber;
    ASSERT_LE(date->Month, 12) << julianDayNumber;
    ASSERT_GE(date->Day, 1) << julianDayNumber;
    ASSERT_LE(date->Day, DaysInMonthEveryFourthYearLeap(date->Month, date->Year)) << julianDayNumber;

    const GpsTimeResult forward = CalculateGpsTime({date->Day, date->Month, date->Year, 23, 59, 59});
    ASSERT_EQ(forward.JulianDayNumber, static_cast<double>(julianDayNumber)) << julianDayNumber;
    ASSERT_EQ(DateText(DateOfGpsWeekDay(static_cast<std::int64_t>(forward.WeekNumber),
                                        static_cast<std::int32_t>(forward.GpsDayOfWeek))),
              DateText(date))
        << julianDayNumber;
    ASSERT_EQ(DateText(DateOfYearDay(date->Year, forward.DayOfYear)), DateText(date)) << julianDayNumber;
}

TEST(CalendarInverse, EveryDayFromTheGpsEpochTo2500) {
    const std::int64_t last = static_cast<std::int64_t>(CalculateGpsTime({31, 12, 2500, 0, 0, 0}).JulianDayNumber);
    for (std::int64_t julianDayNumber = FirstGpsJulianDayNumber; julianDayNumber <= last; ++julianDayNumber) {
        ExpectInverseAt(julianDayNumber);
    }
}

TEST(CalendarInverse, RandomDayNumbersAcrossTheWholeRange) {
    std::mt19937_64 generator(20221127);
    std::uniform_int_distribution<std::int64_t> dayNumbers(FirstGpsJulianDayNumber, LastGpsJulianDayNumber);
    for (int sample = 0; sample < 200000; ++sample) {
        ExpectInverseAt(dayNumbers(generator));
    }
    // Around the turn of each four-year cycle, where a year's start is
    // easiest to misplace, near the top of the range.
    const std::int64_t lastYearStart = LastGpsJulianDayNumber - 364;
    for (std::int64_t julianDayNumber = lastYearStart - std::int64_t{4} * 1461;
         julianDayNumber <= LastGpsJulianDayNumber; ++julianDayNumber) {
        ExpectInverseAt(julianDayNumber);
    }
}

TEST(CalendarInverse, KnownDatesAndTheEndsOfTheRange) {
    struct Case {
        std::int64_t WeekNumber;
        std::int32_t GpsDayOfWeek;
        const char* Date;
    };
    const Case cases[] = {
        {0, 0, "6/1/1980"},      {1024, 0, "22/8/1999"},  {2048, 0, "7/4/2019"},
        {2238, 0, "27/11/2022"}, {2237, 6, "26/11/2022"}, {6269, 1, "29/2/2100"},
        {6269, 2, "1/3/2100"},   {10000, 0, "31/8/2171"}, {112052525604, 3, "31/12/2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateText(DateOfGpsWeekDay(c.WeekNumber, c.GpsDayOfWeek)), c.Date);
    }
    EXPECT_EQ(DateText(DateOfJulianDayNumber(FirstGpsJulianDayNumber)), "6/1/1980");
    EXPECT_EQ(DateText(DateOfJulianDayNumber(LastGpsJulianDayNumber)), "31/12/2147483647");
    EXPECT_EQ(DateText(DateOfYearDay(2100, 60)), "29/2/2100");
    EXPECT_EQ(DateText(DateOfYearDay(2100, 61)), "1/3/2100");
    EXPECT_EQ(DateText(DateOfYearDay(2100, 366)), "31/12/2100");
    EXPECT_EQ(DateText(DateOfYearDay(2147483647, 365)), "31/12/2147483647");
    EXPECT_EQ(DateText(DateOfYearDay(1980, 1)), "1/1/1980");
    EXPECT_EQ(DateText(DateOfYearDay(1, 59)), "28/2/1");
}

TEST(CalendarInverse, GivesNothingOutsideTheCalendar) {
    const std::int64_t largestWeek = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE(DateOfJulianDayNumber(FirstGpsJulianDayNumber - 1));
    EXPECT_FALSE(DateOfJulianDayNumber(LastGpsJulianDayNumber + 1));
    EXPECT_FALSE(DateOfJulianDayNumber(std::numeric_limits<std::int64_t>::min()));
    EXPECT_FALSE(DateOfJulianDayNumber(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(DateOfGpsWeekDay(-1, 6));
    EXPECT_FALSE(DateOfGpsWeekDay(0, -1));
    EXPECT_FALSE(DateOfGpsWeekDay(0, 7));
    EXPECT_FALSE(DateOfGpsWeekDay(112052525604, 4));
    EXPECT_FALSE(DateOfGpsWeekDay(112052525605, 0));
    EXPECT_FALSE(DateOfGpsWeekDay(largestWeek, 0));
    EXPECT_FALSE(DateOfGpsWeekDay(std::numeric_limits<std::int64_t>::min(), 0));
    EXPECT_FALSE(DateOfYearDay(2023, 366));
    EXPECT_FALSE(DateOfYearDay(2147483647, 366));
    EXPECT_FALSE(DateOfYearDay(2024, 367));
    EXPECT_FALSE(DateOfYearDay(2024, 0));
    EXPECT_FALSE(DateOfYearDay(2024, -1));
    EXPECT_FALSE(DateOfYearDay(0, 1));
    EXPECT_FALSE(DateOfYearDay(std::numeric_limits<std::int32_t>::min(), 1));
}

// ---------------------------------------------------------------------------
// An x87 unit switched to double precision by other code (or emulated so)
// must not break the roundings: ordinary dates still come out right.

#if defined(__x86_64__) || defined(__i386__)
class DoublePrecisionX87 {
public:
    DoublePrecisionX87() {
        _FPU_GETCW(saved_);
        fpu_control_t reduced = static_cast<fpu_control_t>((saved_ & ~_FPU_EXTENDED) | _FPU_DOUBLE);
        _FPU_SETCW(reduced);
    }
    ~DoublePrecisionX87() { _FPU_SETCW(saved_); }
    DoublePrecisionX87(const DoublePrecisionX87&) = delete;
    DoublePrecisionX87& operator=(const DoublePrecisionX87&) = delete;

private:
    fpu_control_t saved_{};
};

TEST(ReducedX87Precision, OrdinaryDatesStillComeOutRight) {
    const DoublePrecisionX87 reduced;
    for (const WorkedExample& example : WorkedExamples) {
        if (example.Input.Year > 3000) {
            continue;  // the largest years need the full 64-bit mantissa
        }
        const GpsTimeResult result = Calculate(example.Input);
        EXPECT_EQ(result.JulianDayNumber, example.JulianDayNumber) << example.Input.Year;
        EXPECT_EQ(result.WeekNumber, example.WeekNumber) << example.Input.Year;
        EXPECT_EQ(result.WeekdayName, example.WeekdayName) << example.Input.Year;
        EXPECT_EQ(result.SecondsOfWeek, example.SecondsOfWeek) << example.Input.Year;
    }
}
#endif

}  // namespace
}  // namespace orbivane
