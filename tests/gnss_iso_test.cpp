/*
 * Checks date, week and leap second arithmetic against values obtained another way: the standard
 * library's calendar, the fixed length of 400 years, published digests and tables of known
 * instants. The calendar comes first because the GPS tests turn dates into seconds with it, and
 * the UTC tests turn those seconds into UTC and back. Two day counts meet here: the ISO functions
 * count from 1970-01-01, the GPS and UTC ones from 1980-01-06. Dates are compared as text, so a
 * failure prints the date itself. The tests share no mutable state and can run in any order.
 */
#include "gnss/GpsInstant.h"
#include "gnss/IsoCalendar.h"
#include "gnss/LeapSeconds.h"
#include "gnss/Sha1.h"
#include "support/HashedLeapList.h"
#include "support/IersList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>
#include <string>

namespace orbivane {
namespace {

using iso::IsoDate;

// Writes the fields without padding, so 6 January 1980 gives 1980-1-6. Two texts are equal exactly
// when year, month and day are, which lets the tests compare dates through it; expected literals
// must leave out leading zeros too.
std::string Text(const IsoDate& date) {
    return std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" + std::to_string(date.Day);
}

// ---------------------------------------------------------------------------
// The ISO calendar, against the C++ library's own civil calendar.

TEST(IsoCalendar, AgreesWithTheStandardLibraryDayByDayFrom1600To2800) {
    using namespace std::chrono;
    const sys_days first = year{1600} / January / 1;
    const sys_days last = year{2800} / December / 31;
    // Both ends are included: three full 400-year cycles and the leap year 2800, 438657 days. Each
    // leap year rule is therefore met several times, on both sides of 1970.
    for (sys_days day = first; day <= last; day += days{1}) {
        const year_month_day expected{day};
        const IsoDate date{static_cast<int>(expected.year()), static_cast<std::int32_t>(unsigned(expected.month())),
                           static_cast<std::int32_t>(unsigned(expected.day()))};
        // The system clock counts from 1970-01-01, so DaysFromCivil has to give 0 for that day and
        // negative counts before it.
        const std::int64_t count = day.time_since_epoch().count();
        // An ASSERT ends the test at the first wrong day; an EXPECT could report hundreds of
        // thousands of them.
        ASSERT_EQ(iso::DaysFromCivil(date), count) << Text(date);
        ASSERT_EQ(Text(iso::CivilFromDays(count)), Text(date));
        // 1 January is day 1, not 0, hence the added one; 31 December comes out as 365 or 366.
        const auto dayOfYear = (day - sys_days{expected.year() / January / 1}).count() + 1;
        ASSERT_EQ(iso::DayOfYear(date), dayOfYear) << Text(date);
        ASSERT_EQ(Text(*iso::DateOfYearDay(date.Year, static_cast<std::int32_t>(dayOfYear))), Text(date));
    }
}

// Every 400 years hold the same number of days, so the far end of the
// calendar follows from its start without the formula.
TEST(IsoCalendar, FourHundredYearCyclesReachTheLastYearExactly) {
    // 400 x 365 days plus 97 leap days: 100 years divisible by 4, less 4 centuries, plus the one
    // divisible by 400.
    constexpr std::int64_t DaysPer400Years = 146097;
    // The division drops the remainder: 2147481648 / 400 gives 5368704 whole cycles, and 48 years
    // are left up to the last year.
    const std::int64_t cycles = (iso::LastYear - 1999) / 400;  // 1999 + 400 x cycles is 2147483599
    const struct {
        IsoDate Near, Far;
    } pairs[] = {
        {{1999, 12, 31}, {1999 + 400 * cycles, 12, 31}},
        {{2000, 2, 29}, {2000 + 400 * (cycles - 1), 2, 29}},
        {{2047, 12, 31}, {iso::LastYear, 12, 31}},
    };
    // The near dates lie between 1600 and 2800, where the test above has compared every day with
    // the standard library, so the expected far count rests on checked ground.
    for (const auto& pair : pairs) {
        const std::int64_t years = pair.Far.Year - pair.Near.Year;
        // A row whose years are not whole cycles apart would make the division below drop years
        // and expect a wrong count, so it stops the test here.
        ASSERT_EQ(years % 400, 0) << Text(pair.Far);
        const std::int64_t expected = iso::DaysFromCivil(pair.Near) + years / 400 * DaysPer400Years;
        EXPECT_EQ(iso::DaysFromCivil(pair.Far), expected) << Text(pair.Far);
        EXPECT_EQ(Text(iso::CivilFromDays(expected)), Text(pair.Far));
    }
}

// Asks three functions the same question in three ways: the leap year rule itself, whether 29
// February exists, and whether the year has a day 366. They must agree for each year, also at the
// far end, where 2147483600 is a multiple of 400 and leap.
TEST(IsoCalendar, CenturyYearsAreLeapOnlyWhenDivisibleBy400) {
    const struct {
        std::int64_t Year;
        bool Leap;
    } years[] = {{1900, false}, {1980, true}, {2000, true},       {2023, false},      {2024, true},
                 {2100, false}, {2400, true}, {2147483600, true}, {2147483647, false}};
    for (const auto& row : years) {
        EXPECT_EQ(iso::IsLeapYear(row.Year), row.Leap) << row.Year;
        EXPECT_EQ(iso::IsExistingDate({row.Year, 2, 29}), row.Leap) << row.Year;
        EXPECT_EQ(iso::DateOfYearDay(row.Year, 366).has_value(), row.Leap) << row.Year;
    }
    // One date for each way to leave the calendar: day 31 in a month of 30, months 13 and 0, days
    // 0 and 32.
    for (const IsoDate& nonexistent : {IsoDate{2022, 4, 31}, IsoDate{2022, 13, 1}, IsoDate{2022, 0, 1},
                                       IsoDate{2022, 1, 0}, IsoDate{2022, 12, 32}}) {
        EXPECT_FALSE(iso::IsExistingDate(nonexistent)) << Text(nonexistent);
    }
    EXPECT_FALSE(iso::DateOfYearDay(2022, 0));
}

// ---------------------------------------------------------------------------
// GPS time on that calendar.

TEST(GpsInstant, KnownInstantsOfTheGpsCalendar) {
    // Each row gives one instant in all its forms. The first two August rows are one second apart
    // and straddle the step from week 1023 to 1024, so day and second of the week must both return
    // to 0 there.
    const struct {
        IsoDate Date;
        gps::TimeOfDay Time;
        std::int64_t Week;
        std::int32_t DayOfWeek, DayOfYear;
        std::int64_t JulianDayNumber;
    } rows[] = {
        {{1980, 1, 6}, {0, 0, 0}, 0, 0, 6, 2444245},
        {{1999, 8, 21}, {23, 59, 59}, 1023, 6, 233, 2451412},  // the end of the first roll-over
        {{1999, 8, 22}, {0, 0, 0}, 1024, 0, 234, 2451413},
        {{2019, 4, 7}, {0, 0, 0}, 2048, 0, 97, 2458581},
        {{2022, 11, 27}, {12, 0, 0}, 2238, 0, 331, 2459911},
        {{2100, 2, 28}, {0, 0, 0}, 6269, 0, 59, 2488128},
        {{2100, 3, 1}, {0, 0, 0}, 6269, 1, 60, 2488129},  // a Monday: 2100 has no 29 February
    };
    for (const auto& row : rows) {
        const std::int64_t seconds = gps::SecondsSinceEpoch(gps::DaysFromEpoch(row.Date), row.Time);
        const gps::GpsFields fields = gps::Describe(seconds);
        EXPECT_EQ(Text(fields.Date), Text(row.Date));
        EXPECT_EQ(fields.Week, row.Week) << Text(row.Date);
        EXPECT_EQ(fields.DayOfWeek, row.DayOfWeek) << Text(row.Date);
        EXPECT_EQ(fields.DayOfYear, row.DayOfYear) << Text(row.Date);
        EXPECT_EQ(fields.JulianDayNumber, row.JulianDayNumber) << Text(row.Date);
        // A Julian day number belongs to the noon of its day, while the modified Julian day starts
        // at midnight, JD 2400000.5. For 1980-01-06 that gives 2444245 - 2400001 = 44244.
        EXPECT_EQ(fields.ModifiedJulianDay, row.JulianDayNumber - 2400001) << Text(row.Date);
        const std::int64_t secondOfDay = row.Time.Hour * 3600 + row.Time.Minute * 60 + row.Time.Second;
        // The day of the week counts from Sunday as 0. On 1999-08-21 at 23:59:59 this is 6 x 86400
        // + 86399 = 604799, the last second of a week.
        EXPECT_EQ(fields.SecondsOfWeek, std::int64_t{row.DayOfWeek} * 86400 + secondOfDay) << Text(row.Date);
        EXPECT_EQ(seconds, row.Week * 604800 + fields.SecondsOfWeek) << Text(row.Date);
    }
}

// Ties the separate limits to one another: the last second, described, must fall on the last date
// and in the last week, and the last date must convert to the last day. Changing one of the
// constants alone fails here.
TEST(GpsInstant, TheLastSecondIsTheLastOfTheLastYear) {
    const gps::GpsFields last = gps::Describe(gps::LastSecond);
    EXPECT_EQ(Text(last.Date), "2147483647-12-31");
    // Packs the time into one decimal number, so 23:59:59 reads 235959 and one comparison covers
    // three fields.
    EXPECT_EQ(last.Time.Hour * 10000 + last.Time.Minute * 100 + last.Time.Second, 235959);
    EXPECT_EQ(last.Week, gps::LastWeek);
    EXPECT_EQ(gps::DaysFromEpoch(gps::LastDate), gps::LastDay);
    EXPECT_EQ(last.ModifiedJulianDay, gps::LastModifiedJulianDay);
}

TEST(GpsInstant, GalileoAndBeiDouWeeksStartAtTheirEpochs) {
    constexpr std::int64_t Week = 604800;
    // Galileo's week 0 is GPS week 1024, so 2238 becomes 1214; an earlier week has no Galileo
    // number and gives an empty result, not a negative one.
    EXPECT_FALSE(gps::GalileoWeek(1023));
    EXPECT_EQ(gps::GalileoWeek(1024), 0);
    EXPECT_EQ(gps::GalileoWeek(2238), 1214);

    // BDT 0 is 2006-01-01 00:00:00 UTC, 14 s after the GPS week began.
    const std::int64_t beiDouEpoch = gps::SecondsSinceEpoch(gps::DaysFromEpoch({2006, 1, 1}), {0, 0, 14});
    EXPECT_EQ(beiDouEpoch, 1356 * Week + 14);
    EXPECT_FALSE(gps::BeiDouTime(beiDouEpoch - 1));
    // BeiDou time runs 14 s behind GPS and its week 0 is GPS week 1356. The start of GPS week 2238
    // is thus still BeiDou week 2237 - 1356 = 881, at second 604800 - 14 = 604786.
    const struct {
        std::int64_t GpsSeconds, Week, SecondsOfWeek;
    } rows[] = {
        {beiDouEpoch, 0, 0},
        {1357 * Week + 13, 0, 604799},  // carried back across the week boundary
        {1357 * Week + 14, 1, 0},
        {2238 * Week, 881, 604786},
    };
    for (const auto& row : rows) {
        const auto beiDou = gps::BeiDouTime(row.GpsSeconds);
        ASSERT_TRUE(beiDou) << row.GpsSeconds;
        EXPECT_EQ(beiDou->Week, row.Week) << row.GpsSeconds;
        EXPECT_EQ(beiDou->SecondsOfWeek, row.SecondsOfWeek) << row.GpsSeconds;
    }
}

// ---------------------------------------------------------------------------
// UTC from the IERS list.

using testing_support::IersList;

// Uses EXPECT because GoogleTest's ASSERT macros only work in functions that return void. If
// parsing fails, the failure is recorded and the caller goes on with an empty list.
utc::LeapSecondList ParsedIersList() {
    utc::ParsedList parsed = utc::ParseLeapSecondsList(IersList);
    EXPECT_EQ(parsed.Fault, utc::ListFault::None) << parsed.FaultLine;
    return parsed.List.value_or(utc::LeapSecondList{});
}

// Reads date and time on the GPS scale and applies no leap seconds. For a UTC reading the caller
// still has to add the offset of that day.
std::int64_t GpsSecondsOf(const IsoDate& date, const gps::TimeOfDay& time) {
    return gps::SecondsSinceEpoch(gps::DaysFromEpoch(date), time);
}

TEST(LeapSeconds, ReadsTheIersListWithItsOffsetsAndExpiry) {
    const utc::LeapSecondList list = ParsedIersList();
    ASSERT_EQ(list.Entries.size(), 28u);
    // The list states TAI-UTC, and GPS time stays 19 s behind TAI, so an entry of 10 becomes -9
    // and the 19 of 1980 becomes 0.
    EXPECT_EQ(list.Entries.front().GpsMinusUtcSeconds, 10 - 19);  // 1972-01-01
    EXPECT_EQ(list.Entries[9].GpsMinusUtcSeconds, 0);
    // Start counts calendar days of 86400 s from 1980-01-06, without leap seconds, and is negative
    // before that date.
    EXPECT_EQ(list.Entries[9].Start, -5 * 86400);  // 1980-01-01
    EXPECT_EQ(list.Entries.back().GpsMinusUtcSeconds, 18);
    EXPECT_EQ(list.Entries.back().Start, gps::DaysFromEpoch({2017, 1, 1}) * 86400);
    EXPECT_EQ(list.Expires, gps::DaysFromEpoch({2026, 6, 28}) * 86400);
    // The expiry instant itself already counts as expired; the second before it does not.
    EXPECT_TRUE(utc::IsAfterExpiry(list, gps::DaysFromEpoch({2026, 6, 28}), {0, 0, 0}));
    EXPECT_FALSE(utc::IsAfterExpiry(list, gps::DaysFromEpoch({2026, 6, 27}), {23, 59, 59}));
}

std::string HexadecimalDigest(std::string_view bytes) {
    std::string text;
    for (const std::uint32_t word : Sha1(bytes)) {
        char digits[9];
        // Eight digits with leading zeros for each word, plus the terminating null in the buffer.
        // Without the padding, the digest of 64 letters below, which starts with 0098, would come
        // out two digits short.
        std::snprintf(digits, sizeof digits, "%08x", word);
        text += digits;
    }
    return text;
}

// The examples of FIPS 180-2, and the sizes at which the padding takes a
// second block.
TEST(Sha1, KnownDigests) {
    EXPECT_EQ(HexadecimalDigest(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(HexadecimalDigest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(HexadecimalDigest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // A million bytes are exactly 15625 blocks of 64, so the padding forms a block of its own
    // after a long run.
    EXPECT_EQ(HexadecimalDigest(std::string(1'000'000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // Padding adds at least 9 bytes, a marker and an 8-byte length. 55 + 9 fills one block of 64
    // exactly, 56 + 9 spills into a second, and 64 leaves the padding a whole block.
    EXPECT_EQ(HexadecimalDigest(std::string(55, 'a')), "c1c8bbdc22796e28c0e15163d20899b65621d65a");
    EXPECT_EQ(HexadecimalDigest(std::string(56, 'a')), "c2db330f6083854c99d4b5bfb6e8f29f201be699");
    EXPECT_EQ(HexadecimalDigest(std::string(64, 'a')), "0098ba824b5c16427bd7a1122a5a442a25ec644d");
}

// Changes the first occurrence only. The text searched for must be present: otherwise find gives
// npos and replace throws std::out_of_range, so a row cannot silently test an unchanged list.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced(text);
    replaced.replace(replaced.find(from), from.size(), to);
    return replaced;
}

TEST(LeapSeconds, RefusesATextThatIsNotAWholeList) {
    const std::string iers(testing_support::IersList);
    // Lines count from 1, comments included, and 0 means that no single line is at fault. Most of
    // the short texts have no hash line yet expect another fault, so those faults take precedence
    // over NoHash. A hash mismatch is reported at the hash line: 31 in the full list, 30 once a
    // line is removed.
    const struct {
        std::string Text;
        utc::ListFault Fault;
        std::int64_t Line;
    } rows[] = {
        {testing_support::HashedLeapList("3945196800", "3991593600", {{"2524521600", "19"}, {"3692217600", "37"}}),
         utc::ListFault::None, 0},
        {Replaced(iers, "\n", "\r\n"), utc::ListFault::None, 0},
        {"#@ 3991593600\n2524521600 19 extra\n", utc::ListFault::MalformedLine, 2},
        {"#@ 3991593600\n2524521600\n", utc::ListFault::MalformedLine, 2},
        {"#@ 3991593600\n-2524521600 19\n", utc::ListFault::MalformedLine, 2},
        {"#@ soon\n2524521600 19\n", utc::ListFault::MalformedLine, 1},
        // Times past the calendar's end, TAI-UTC beyond physics.
        {"#@ 3991593600\n2524521600 10001\n", utc::ListFault::OutOfRange, 2},
        {"#@ 3991593600\n2524521600 9223372036854775807\n", utc::ListFault::OutOfRange, 2},
        {"#@ 3991593600\n9223372036854720000 19\n", utc::ListFault::OutOfRange, 2},
        {"#@ 9223372036854775807\n2524521600 19\n", utc::ListFault::OutOfRange, 1},
        {"#@ 3991593600\n2524521601 19\n", utc::ListFault::NotAtMidnight, 2},
        {"#@ 3991593600\n2571782400 20\n# note\n2524521600 19\n", utc::ListFault::OutOfOrder, 4},
        {"#@ 3991593600\n# nothing but comments\n", utc::ListFault::NoEntries, 0},
        {"2524521600 19\n", utc::ListFault::NoExpiry, 0},
        {"<html>Not Found</html>\n", utc::ListFault::MalformedLine, 1},
        {Replaced(iers, "#h\t49db2447", "#h\t49db244z"), utc::ListFault::MalformedLine, 31},
        // Cut before its end, the list loses its hash line first.
        {iers.substr(0, iers.find("3692217600")), utc::ListFault::NoHash, 0},
        // A changed offset, a lost line, a changed expiry.
        {Replaced(iers, "3692217600      37", "3692217600      38"), utc::ListFault::HashMismatch, 31},
        {Replaced(iers, "3644697600      36      # 1 Jul 2015\n", ""), utc::ListFault::HashMismatch, 30},
        {Replaced(iers, "3991593600", "4023216000"), utc::ListFault::HashMismatch, 31},
    };
    for (const auto& row : rows) {
        const utc::ParsedList parsed = utc::ParseLeapSecondsList(row.Text);
        EXPECT_EQ(parsed.Fault, row.Fault) << row.Text;
        EXPECT_EQ(parsed.FaultLine, row.Line) << row.Text;
        // A list is handed out exactly when there is no fault, so a refused text never yields a
        // partial list.
        EXPECT_EQ(parsed.List.has_value(), row.Fault == utc::ListFault::None) << row.Text;
    }
}

TEST(LeapSeconds, TheInsertedSecondOf2016IsShownAs235960) {
    const utc::LeapSecondList list = ParsedIersList();
    // This is midnight as a GPS clock shows it, 18 s before the UTC new year. At newYear + 17 the
    // old offset of 17 still holds and would give 00:00:00, which has to appear as 23:59:60; one
    // second later the offset is 18 and the new day starts.
    const std::int64_t newYear = GpsSecondsOf({2017, 1, 1}, {0, 0, 0});
    const struct {
        std::int64_t GpsSeconds;
        IsoDate Date;
        gps::TimeOfDay Time;
        std::int64_t Offset;
    } rows[] = {
        {newYear + 16, {2016, 12, 31}, {23, 59, 59}, 17},
        {newYear + 17, {2016, 12, 31}, {23, 59, 60}, 17},
        {newYear + 18, {2017, 1, 1}, {0, 0, 0}, 18},
        {0, {1980, 1, 6}, {0, 0, 0}, 0},
        {GpsSecondsOf({2022, 11, 27}, {0, 0, 0}), {2022, 11, 26}, {23, 59, 42}, 18},
    };
    for (const auto& row : rows) {
        // The variable may share its name with the namespace: a name before :: is looked up among
        // namespaces and types only, so utc:: below still means the namespace.
        const auto utc = utc::UtcOfGps(list, row.GpsSeconds);
        ASSERT_TRUE(utc) << row.GpsSeconds;
        // UtcOfGps counts days from 1980-01-06 and CivilFromDays from 1970-01-01, 3657 days
        // earlier, so the difference has to be added.
        EXPECT_EQ(Text(iso::CivilFromDays(utc->DaysFromEpoch + gps::EpochDaysFromUnixEpoch)), Text(row.Date));
        EXPECT_EQ(utc->Time.Hour, row.Time.Hour) << row.GpsSeconds;
        EXPECT_EQ(utc->Time.Minute, row.Time.Minute) << row.GpsSeconds;
        EXPECT_EQ(utc->Time.Second, row.Time.Second) << row.GpsSeconds;
        EXPECT_EQ(utc->GpsMinusUtcSeconds, row.Offset) << row.GpsSeconds;

        const utc::GpsOfUtcResult back = utc::GpsOfUtc(list, gps::DaysFromEpoch(row.Date), row.Time);
        EXPECT_EQ(back.Reading, utc::UtcReading::Accepted) << row.GpsSeconds;
        EXPECT_EQ(back.GpsSeconds, row.GpsSeconds);
    }
}

// Every GPS second around each change of the list, and one an hour from
// 1980 to 2030, goes to UTC and back unchanged, and UTC never skips or
// repeats a second.
TEST(LeapSeconds, GpsToUtcAndBackIsTheIdentity) {
    const utc::LeapSecondList list = ParsedIersList();
    // A failed ASSERT leaves only this lambda, not the test, so the loops below carry on and
    // report each further second that fails.
    const auto roundTrip = [&](std::int64_t gpsSeconds) {
        const auto utc = utc::UtcOfGps(list, gpsSeconds);
        ASSERT_TRUE(utc) << gpsSeconds;
        const utc::GpsOfUtcResult back = utc::GpsOfUtc(list, utc->DaysFromEpoch, utc->Time);
        ASSERT_EQ(back.Reading, utc::UtcReading::Accepted) << gpsSeconds;
        ASSERT_EQ(back.GpsSeconds, gpsSeconds);
    };
    for (const utc::LeapSecondEntry& entry : list.Entries) {
        for (std::int64_t offset = -3; offset <= 3; ++offset) {
            // Start is a UTC reading; adding the entry's own offset gives the GPS second at which
            // that offset takes hold. For an inserted second, offset -1 is therefore 23:59:60 and
            // offset 0 is 00:00:00.
            const std::int64_t gpsSeconds = entry.Start + entry.GpsMinusUtcSeconds + offset;
            // Leaves out the entries up to 1980-01-01, which lie before GPS second 0.
            if (gpsSeconds >= 0) {
                roundTrip(gpsSeconds);
            }
        }
    }
    // The range runs past the list's expiry in June 2026, so both conversions must keep working
    // with the last offset after it.
    for (std::int64_t gpsSeconds = 0; gpsSeconds < GpsSecondsOf({2030, 1, 1}, {0, 0, 0}); gpsSeconds += 3600) {
        roundTrip(gpsSeconds);
    }
}

TEST(LeapSeconds, Second60ExistsOnlyWhereASecondWasInserted) {
    const utc::LeapSecondList list = ParsedIersList();
    // Four near misses: the day before an insertion, the right day but not its last minute, a
    // second 61, and a year's end at which nothing was inserted.
    const struct {
        IsoDate Date;
        gps::TimeOfDay Time;
    } missing[] = {
        {{2016, 12, 30}, {23, 59, 60}},
        {{2016, 12, 31}, {12, 0, 60}},
        {{2016, 12, 31}, {23, 59, 61}},
        {{2022, 12, 31}, {23, 59, 60}},
    };
    for (const auto& row : missing) {
        EXPECT_EQ(utc::GpsOfUtc(list, gps::DaysFromEpoch(row.Date), row.Time).Reading, utc::UtcReading::NoSuchSecond)
            << Text(row.Date);
    }
    // A day before the first entry of 1972-01-01 has no known offset, which is reported apart from
    // a second that does not exist.
    EXPECT_EQ(utc::GpsOfUtc(list, gps::DaysFromEpoch({1971, 12, 31}), {0, 0, 0}).Reading,
              utc::UtcReading::BeforeTheList);
}

// No second has been removed yet, but the list's rules allow it: the last
// second of that day then does not exist.
TEST(LeapSeconds, ARemovedSecondIsSkipped) {
    // The last entry lowers TAI-UTC from 37 to 36 on 2020-01-01, so GPS-UTC falls from 18 to 17
    // and 2019-12-31 ends at 23:59:58.
    const utc::ParsedList parsed = utc::ParseLeapSecondsList(testing_support::HashedLeapList(
        "3786825600", "4000000000", {{"2524521600", "19"}, {"3692217600", "37"}, {"3786825600", "36"}}));
    ASSERT_TRUE(parsed.List);
    const utc::LeapSecondList& list = *parsed.List;
    const std::int64_t day = gps::DaysFromEpoch({2019, 12, 31});
    EXPECT_EQ(utc::GpsOfUtc(list, day, {23, 59, 59}).Reading, utc::UtcReading::RemovedSecond);
    const utc::GpsOfUtcResult before = utc::GpsOfUtc(list, day, {23, 59, 58});
    const utc::GpsOfUtcResult after = utc::GpsOfUtc(list, day + 1, {0, 0, 0});
    ASSERT_EQ(before.Reading, utc::UtcReading::Accepted);
    ASSERT_EQ(after.Reading, utc::UtcReading::Accepted);
    // Counted from the start of the day, 23:59:58 is 86398 + 18 = 86416 and the next midnight
    // 86400 + 17 = 86417: the removed second leaves no gap in GPS time.
    EXPECT_EQ(after.GpsSeconds, before.GpsSeconds + 1);
    const auto utc = utc::UtcOfGps(list, after.GpsSeconds);
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->DaysFromEpoch, day + 1);
    EXPECT_EQ(utc->GpsMinusUtcSeconds, 17);
}

}  // namespace
}  // namespace orbivane
