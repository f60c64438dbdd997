#include "cli/MonthSheet.h"

#include "cli/DisplayWidth.h"
#include "core/GpsInstant.h"
#include "core/WeekText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::array<std::string_view, iso::MonthsPerYear> MonthNames{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                                                      "Maio",     "Junho",     "Julho",    "Agosto",
                                                                      "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Sunday first: day k of a row is GPS day of week k.
constexpr std::array<std::string_view, gps::DaysPerWeek> WeekdayHeads{"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

constexpr std::string_view TitleYearJoin = " de ";
constexpr std::string_view WeekHead = "Semana";
constexpr std::string_view NoWeek = "-";  // as the text records write a missing value

constexpr std::int32_t FirstDayOfMonth = 1;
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
    for (std::string_view name : MonthNames) {
        widest = std::max(widest, DisplayWidth(name));
    }
    return widest + DisplayWidth(TitleYearJoin) + DecimalDigits(iso::LastYear);
}

static_assert(std::ranges::all_of(WeekdayHeads,
                                  [](std::string_view head) { return DisplayWidth(head) == DayColumnWidth; }),
              "each weekday's head fills its day column");
static_assert(DayOfYearDigits == DayColumnWidth && DecimalDigits(iso::DaysPerLeapYear) <= DayOfYearDigits,
              "every day of the year fills its day column");
static_assert(WidestTitle() <= DisplayWidth(WeekHead) + DaysWidth, "the title fits over the narrowest sheet");
static_assert(LargestDecimalDigits + DaysWidth <= TerminalWidth, "any week column leaves the sheet within a terminal");

// The days of one month, counted from the GPS epoch, and how to draw them.
struct Sheet {
    std::int64_t FirstDay;
    std::int64_t LastDay;
    std::int32_t FirstDayOfYear;
    std::size_t WeekWidth;
    std::optional<std::int64_t> MarkedDay;
};

void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
    out.append(width - DisplayWidth(text), ' ').append(text);
}

// One line of the row of the GPS week that starts on the day sunday: the
// week column's text, then a cell for each day of the month in the row
// holding firstNumber for the month's first day and one more for each day
// after. The row's days before the month are blank cells, those after it
// have none, so that the line never ends in a space.
void AppendRowLine(std::string& out, const Sheet& sheet, std::string_view weekText, std::int64_t sunday,
                   std::int64_t firstNumber, std::size_t minimumDigits) {
    AppendRightAligned(out, weekText, sheet.WeekWidth);
    const std::int64_t rowEnd = std::min(sunday + gps::DaysPerWeek - 1, sheet.LastDay);
    for (std::int64_t day = sunday; day <= rowEnd; ++day) {
        out.append(ColumnGapWidth, ' ');
        if (day < sheet.FirstDay) {
            out.append(DayColumnWidth, ' ');
            continue;
        }
        const bool marked = day == sheet.MarkedDay;
        if (marked) {
            out.append(ReverseVideoOn);
        }
        AppendRightAligned(out, ZeroPaddedDigits(firstNumber + (day - sheet.FirstDay), minimumDigits), DayColumnWidth);
        if (marked) {
            out.append(ReverseVideoOff);
        }
    }
    out.push_back('\n');
}

}  // namespace

void AppendMonthSheet(std::int64_t year, std::int32_t month, const std::optional<iso::IsoDate>& markedDay,
                      std::string& out) {
    const iso::IsoDate first{year, month, FirstDayOfMonth};
    Sheet sheet{};
    sheet.FirstDay = gps::DaysFromEpoch(first);
    sheet.LastDay = sheet.FirstDay + iso::DaysInMonth(year, month) - 1;
    sheet.FirstDayOfYear = iso::DayOfYear(first);
    // The last day of any sheet is on or after the epoch, and the last
    // week is the sheet's largest.
    sheet.WeekWidth =
        std::max(DisplayWidth(WeekHead), ZeroPaddedDigits(sheet.LastDay / gps::DaysPerWeek, MinimumWeekDigits).size());
    // Only a date of this month is looked up: any other is never drawn,
    // whatever its year.
    if (markedDay && markedDay->Year == year && markedDay->Month == month) {
        sheet.MarkedDay = gps::DaysFromEpoch(*markedDay);
    }

    const std::string title =
        std::string(MonthNames[static_cast<std::size_t>(month - 1)]).append(TitleYearJoin).append(std::to_string(year));
    out.append((sheet.WeekWidth + DaysWidth - DisplayWidth(title)) / 2, ' ').append(title).push_back('\n');

    AppendRightAligned(out, WeekHead, sheet.WeekWidth);
    for (std::string_view head : WeekdayHeads) {
        out.append(ColumnGapWidth, ' ').append(head);
    }
    out.push_back('\n');

    // The epoch is a Sunday, so a row starts on a multiple of seven days,
    // the first one at or before the month's first day; it is negative
    // only for the days of 1980-01 before the epoch.
    const std::int64_t firstWeekday = (sheet.FirstDay % gps::DaysPerWeek + gps::DaysPerWeek) % gps::DaysPerWeek;
    for (std::int64_t sunday = sheet.FirstDay - firstWeekday; sunday <= sheet.LastDay; sunday += gps::DaysPerWeek) {
        const std::string week =
            sunday < 0 ? std::string(NoWeek) : ZeroPaddedDigits(sunday / gps::DaysPerWeek, MinimumWeekDigits);
        AppendRowLine(out, sheet, week, sunday, FirstDayOfMonth, DayNumberDigits);
        AppendRowLine(out, sheet, {}, sunday, sheet.FirstDayOfYear, DayOfYearDigits);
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
