#pragma once

#include "gnss/IsoCalendar.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orbivane::cli {

// A month drawn as a calendar sheet for a terminal, as cal draws it, with
// what GNSS work reads off it: the GPS week of each row and the day of the
// year under each day. UTF-8, Portuguese:
//
//            Novembro de 2022
//   Semana Dom Seg Ter Qua Qui Sex Sáb
//     2234           1   2   3   4   5
//                  305 306 307 308 309
//     2235   6   7   8   9  10  11  12
//          310 311 312 313 314 315 316
//   ...
//
// - The title, the month's name and the year, centred over the sheet.
// - The head: the GPS week's column, then the weekdays from Sunday to
//   Saturday, as a GPS week runs.
// - A pair of lines for each GPS week with days in the month: the week
//   (at least four digits, as the IGS archive's folders write it) and the
//   days of the month under their weekdays; then under each day its day of
//   the year in three digits, the DDD of RINEX and orbit file names. Days
//   of the months before and after are left blank.
// - The days of 1980-01 before the GPS epoch, 1 to 5 (Tuesday to
//   Saturday), have no GPS week: they fill a row of their own whose week
//   is "-", with their days of the year as any other row.
// - The week column is as wide as the sheet's largest week, or as its head
//   "Semana" when that is wider: 6 columns up to week 999999, 12 for the
//   last weeks of the calendar. A sheet is at most 40 columns wide.
// - No line ends in a space; every line, the last one too, ends in '\n'.
//
// The marked day, when the sheet holds it, is drawn in reverse video: its
// day cell and its day-of-year cell, each three columns wide, each between
// ESC[7m and ESC[27m (reverse off, which leaves the terminal's other
// attributes alone). A sheet without a marked day holds no escape code, so
// mark a day only when the text goes to a terminal.

// Takes a month from 1980-01 to 2147483647-12 (iso::LastYear) and an
// existing date to mark, or nothing. Appends the month's sheet to out.
void AppendMonthSheet(std::int64_t year, std::int32_t month, const std::optional<iso::IsoDate>& markedDay,
                      std::string& out);

// Takes a year from 1980 to iso::LastYear and an existing date to mark, or
// nothing. Appends the sheets of its twelve months to out, January first,
// one blank line between two sheets.
void AppendYearSheets(std::int64_t year, const std::optional<iso::IsoDate>& markedDay, std::string& out);

}  // namespace orbivane::cli
