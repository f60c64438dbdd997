#include "gnss/GpsInstant.h"
#include "gnss/IsoCalendar.h"
#include "gnss/MonthGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace orbivane {
namespace {

// ---------------------------------------------------------------------------
// Months whose rows are known from outside: Python's calendar module for
// the weekdays and the GPS weeks of the IGS archive (week 2238 begins on
// 2022-11-27).

struct GridCase {
    std::int64_t Year;
    std::int32_t Month;
    std::vector<std::optional<std::int64_t>> Weeks;  // of the rows, first first
    std::size_t FirstWeekday;                        // of the 1st, 0 = Sunday
    std::int32_t FirstDayOfYear;
    std::int32_t LastDayOfYear;
};

const GridCase GridCases[] = {
    // Starts on a Sunday: its first row is full.
    {2023, 1, {2243, 2244, 2245, 2246, 2247}, 0, 1, 31},
    // The month of week 2238, begun on a Tuesday inside week 2234.
    {2022, 11, {2234, 2235, 2236, 2237, 2238}, 2, 305, 334},
    // ...and the month in which week 2238 ends.
    {2022, 12, {2238, 2239, 2240, 2241, 2242}, 4, 335, 365},
    // A leap year's February: day 060 is the 29th.
    {2024, 2, {2299, 2300, 2301, 2302, 2303}, 4, 32, 60},
    // A February of exactly four rows: 2015-02-01 was a Sunday.
    {2015, 2, {1830, 1831, 1832, 1833}, 0, 32, 59},
    // Six rows: 31 days from a Friday.
    {2027, 1, {2451, 2452, 2453, 2454, 2455, 2456}, 5, 1, 31},
    // The first month of GPS time: the 1st to the 5th precede week 0.
    {1980, 1, {std::nullopt, 0, 1, 2, 3}, 2, 1, 31},
    // 2100 is not a leap year: March starts on day 060.
    {2100, 3, {6269, 6270, 6271, 6272, 6273}, 1, 60, 90},
    // The calendar's last month, its last row the last GPS week (the
    // weekdays through the 400-year cycle: as 2047-12).
    {iso::LastYear,
     12,
     {gps::LastWeek - 4, gps::LastWeek - 3, gps::LastWeek - 2, gps::LastWeek - 1, gps::LastWeek},
     0,
     335,
     365},
};

TEST(MonthGridTest, RowsAreTheMonthsGpsWeeks) {
    for (const GridCase& known : GridCases) {
        SCOPED_TRACE(testing::Message() << known.Year << "-" << known.Month);
        const grid::MonthGrid monthGrid = grid::GridOfMonth(known.Year, known.Month);
        EXPECT_EQ(monthGrid.Year, known.Year);
        EXPECT_EQ(monthGrid.Month, known.Month);
        std::vector<std::optional<std::int64_t>> weeks;
        for (const grid::GridRow& row : monthGrid.Rows) {
            weeks.push_back(row.Week);
        }
        EXPECT_EQ(weeks, known.Weeks);
        EXPECT_EQ(grid::LargestWeek(monthGrid), known.Weeks.back());

        const grid::GridRow& first = monthGrid.Rows.front();
        for (std::size_t weekday = 0; weekday < known.FirstWeekday; ++weekday) {
            EXPECT_FALSE(first.Days[weekday]) << "weekday " << weekday;
        }
        ASSERT_TRUE(first.Days[known.FirstWeekday]);
        EXPECT_EQ(first.Days[known.FirstWeekday]->DayOfMonth, 1);
        EXPECT_EQ(first.Days[known.FirstWeekday]->DayOfYear, known.FirstDayOfYear);

        const grid::GridRow& last = monthGrid.Rows.back();
        std::optional<grid::GridDay> lastDay;
        for (const std::optional<grid::GridDay>& day : last.Days) {
            if (day) {
                lastDay = day;
            }
        }
        ASSERT_TRUE(lastDay);
        EXPECT_EQ(lastDay->DayOfMonth, iso::DaysInMonth(known.Year, known.Month));
        EXPECT_EQ(lastDay->DayOfYear, known.LastDayOfYear);
    }
}

TEST(MonthGridTest, TheFirstAndLastDaysOfGpsTime) {
    const grid::MonthGrid january1980 = grid::GridOfMonth(1980, 1);
    const grid::GridRow& beforeEpoch = january1980.Rows.front();
    ASSERT_TRUE(beforeEpoch.Days[6]);
    EXPECT_EQ(beforeEpoch.Days[6]->DayOfMonth, 5);
    EXPECT_EQ(beforeEpoch.Days[6]->DaysFromEpoch, -1);
    EXPECT_EQ(beforeEpoch.Days[6]->ModifiedJulianDay, gps::EpochModifiedJulianDay - 1);
    const grid::GridRow& weekZero = january1980.Rows[1];
    ASSERT_TRUE(weekZero.Days[0]);
    EXPECT_EQ(weekZero.Days[0]->DayOfMonth, 6);
    EXPECT_EQ(weekZero.Days[0]->DaysFromEpoch, 0);

    const grid::MonthGrid last = grid::GridOfMonth(iso::LastYear, 12);
    ASSERT_TRUE(last.Rows.back().Days[2]);  // 2147483647-12-31 is a Tuesday
    EXPECT_EQ(last.Rows.back().Days[2]->DaysFromEpoch, gps::LastDay);
    EXPECT_EQ(last.Rows.back().Days[2]->ModifiedJulianDay, gps::LastModifiedJulianDay);
    EXPECT_FALSE(last.Rows.back().Days[3]);
}

// Every day of every month from 1980 to 2100 and of a few far years, as
// the record of its instant has it (gps::Describe counts weeks, weekdays,
// days of the year and MJDs from the seconds, without the grid): each day
// once, in order, under its GPS day of week in the row of its GPS week.
TEST(MonthGridTest, EveryDayIsWhereItsRecordPutsIt) {
    std::vector<std::int64_t> years;
    for (std::int64_t year = 1980; year <= 2100; ++year) {
        years.push_back(year);
    }
    years.insert(years.end(), {2400, 9999, 10000, 1000000000, iso::LastYear});
    for (const std::int64_t year : years) {
        for (std::int32_t month = 1; month <= iso::MonthsPerYear; ++month) {
            const grid::MonthGrid monthGrid = grid::GridOfMonth(year, month);
            ASSERT_GE(monthGrid.Rows.size(), 4u) << year << "-" << month;
            ASSERT_LE(monthGrid.Rows.size(), grid::MostRowsOfAMonth) << year << "-" << month;
            std::int32_t expectedDay = 1;
            for (const grid::GridRow& row : monthGrid.Rows) {
                for (std::size_t weekday = 0; weekday < row.Days.size(); ++weekday) {
                    if (!row.Days[weekday]) {
                        continue;
                    }
                    const grid::GridDay& day = *row.Days[weekday];
                    ASSERT_EQ(day.DayOfMonth, expectedDay++) << year << "-" << month;
                    if (day.DaysFromEpoch < 0) {
                        ASSERT_FALSE(row.Week);
                        continue;
                    }
                    const gps::GpsFields record = gps::Describe(day.DaysFromEpoch * gps::SecondsPerDay);
                    ASSERT_EQ(record.Date.Year, year);
                    ASSERT_EQ(record.Date.Month, month);
                    ASSERT_EQ(record.Date.Day, day.DayOfMonth);
                    ASSERT_EQ(row.Week, record.Week) << year << "-" << month << "-" << day.DayOfMonth;
                    ASSERT_EQ(static_cast<std::int32_t>(weekday), record.DayOfWeek);
                    ASSERT_EQ(day.DayOfYear, record.DayOfYear);
                    ASSERT_EQ(day.ModifiedJulianDay, record.ModifiedJulianDay);
                }
            }
            ASSERT_EQ(expectedDay - 1, iso::DaysInMonth(year, month)) << year << "-" << month;
        }
    }
}

}  // namespace
}  // namespace orbivane
