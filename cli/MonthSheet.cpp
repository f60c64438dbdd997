#include "cli/MonthSheet.h"

#include "cli/DisplayWidth.h"
#include "gnss/GpsInstant.h"
#include "gnss/MonthGrid.h"
#include "gnss/WeekText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view TitleYearJoin = " de ";
constexpr std::string_view WeekHead = "Semana";
constexpr std::string_view NoWeek = "-";  // as the text records write a missing value

constexpr std::size_t DayColumnWidth = 3;   // "Dom", " 27", "331"
constexpr std::size_t DayNumberDigits = 1;  // " 6", not "06": the sheet reads as cal's
constexpr std::size_t ColumnGapWidth = 1;
constexpr std::size_t TerminalWidth = 80;

constexpr std::string_view ReverseVideoOn = "\x1b[7m";
constexpr std::string_view ReverseVideoOff = "\x1b[27m";

// Everything right of the week column: a gap before each day.
constexpr std::size_t DaysWidth = gps::DaysPerWeek * (ColumnGapWidth + DayColumnWidth);

constexpr std::size_t DecimalDigits(std::int64_t value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

constexpr std::size_t WidestTitle() {
    std::size_t widest = 0;
    for (std::string_view name : grid::MonthNames) {
        widest = std::max(widest, DisplayWidth(name));
    }
    return widest + DisplayWidth(TitleYearJoin) + DecimalDigits(iso::LastYear);
}

static_assert(std::ranges::all_of(grid::WeekdayHeads,
                                  [](std::string_view head) { return DisplayWidth(head) == DayColumnWidth; }),
              "each weekday's head fills its day column");
static_assert(DayOfYearDigits == DayColumnWidth && DecimalDigits(iso::DaysPerLeapYear) <= DayOfYearDigits,
              "every day of the year fills its day column");
static_assert(WidestTitle() <= DisplayWidth(WeekHead) + DaysWidth, "the title fits over the narrowest sheet");
static_assert(LargestDecimalDigits + DaysWidth <= TerminalWidth, "any week column leaves the sheet within a terminal");

void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
    out.append(width - DisplayWidth(text), ' ').append(text);
}

// What a line of a row shows of a day: its number or its day of the year.
using DayCell = std::string (*)(const grid::GridDay& day);

std::string DayNumberCell(const grid::GridDay& day) {
    return ZeroPaddedDigits(day.DayOfMonth, DayNumberDigits);
}

std::string DayOfYearCell(const grid::GridDay& day) {
    return ZeroPaddedDigits(day.DayOfYear, DayOfYearDigits);
}

// One line of a row: the week column's text, then a cell for each day of
// the month in the row. The row's days before the month are blank cells,
// those after it have none, so that the line never ends in a space.
void AppendRowLine(std::string& out, const grid::GridRow& row, std::string_view weekText, std::size_t weekWidth,
                   DayCell cell, const std::optional<std::int64_t>& markedDay) {
    AppendRightAligned(out, weekText, weekWidth);
    const auto lastDay = std::find_if(row.Days.rbegin(), row.Days.rend(),
                                      [](const std::optional<grid::GridDay>& day) { return day.has_value(); });
    const auto rowEnd = lastDay.base();
    for (auto day = row.Days.begin(); day != rowEnd; ++day) {
        out.append(ColumnGapWidth, ' ');
        if (!*day) {
            out.append(DayColumnWidth, ' ');
            continue;
        }
        const bool marked = (*day)->DaysFromEpoch == markedDay;
        if (marked) {
            out.append(ReverseVideoOn);
        }
        AppendRightAligned(out, cell(**day), DayColumnWidth);
        if (marked) {
            out.append(ReverseVideoOff);
        }
    }
    out.push_back('\n');
}

}  // namespace

void AppendMonthSheet(std::int64_t year, std::int32_t month, const std::optional<iso::IsoDate>& markedDay,
                      std::string& out) {
    const grid::MonthGrid monthGrid = grid::GridOfMonth(year, month);
    // The last row of any sheet has a week, the sheet's largest.
    const std::size_t weekWidth = std::max(
        DisplayWidth(WeekHead), ZeroPaddedDigits(grid::LargestWeek(monthGrid).value_or(0), MinimumWeekDigits).size());
    // Only a date of this month is looked up: any other is never drawn,
    // whatever its year.
    std::optional<std::int64_t> marked;
    if (markedDay && markedDay->Year == year && markedDay->Month == month) {
        marked = gps::DaysFromEpoch(*markedDay);
    }

    const std::string title = std::string(grid::MonthNames[static_cast<std::size_t>(month - 1)])
                                  .append(TitleYearJoin)
                                  .append(std::to_string(year));
    out.append((weekWidth + DaysWidth - DisplayWidth(title)) / 2, ' ').append(title).push_back('\n');

    AppendRightAligned(out, WeekHead, weekWidth);
    for (std::string_view head : grid::WeekdayHeads) {
        out.append(ColumnGapWidth, ' ').append(head);
    }
    out.push_back('\n');

    for (const grid::GridRow& row : monthGrid.Rows) {
        const std::string week = row.Week ? ZeroPaddedDigits(*row.Week, MinimumWeekDigits) : std::string(NoWeek);
        AppendRowLine(out, row, week, weekWidth, DayNumberCell, marked);
        AppendRowLine(out, row, {}, weekWidth, DayOfYearCell, marked);
    }
}

void AppendYearSheets(std::int64_t year, const std::optional<iso::IsoDate>& markedDay, std::string& out) {
    for (std::int32_t month = 1; month <= iso::MonthsPerYear; ++month) {
        if (month > 1) {
            out.push_back('\n');
        }
        AppendMonthSheet(year, month, markedDay, out);
    }
}

}  // namespace orbivane::cli
