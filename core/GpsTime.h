#pragma once

#include "core/DateTimeInput.h"

#include <cstdint>
#include <string>

namespace orbivane {

// The results of one calculation. The whole-number results other than the
// day of year are held as doubles because they are written out with the
// general number text.
struct GpsTimeResult {
    double JulianDayNumber;   // Julian day number of the civil date, 2444245 and up
    double WeekNumber;        // whole GPS weeks since Sunday 06/01/1980, 0 and up, no roll-over
    std::int32_t DayOfYear;   // 1 to 366
    std::string WeekdayName;  // Portuguese, UTF-8: "Segunda-Feira" ... "Domingo"
    double GpsDayOfWeek;      // 0 = Sunday to 6 = Saturday
    double SecondsOfWeek;     // seconds since Sunday 00:00:00 of the GPS week, 0 to 604799
    std::string FinalOrbitFile, RapidOrbitFile, UltraRapidOrbitFile;
};

// Takes an accepted date and time: month 1 to 12; day 1 to the month's
// length, February having 29 days in every year divisible by 4 (no century
// rule) and 28 otherwise; year 1980 to 2147483647, not before 06/01/1980;
// hour 0 to 23, minute 0 to 59, second 0 to 59.
// Returns every field except the three orbit file names, which stay empty.
// The date is read with a leap year every fourth year, so results match the
// Gregorian calendar up to 28/02/2100 and run one day ahead of it per
// skipped century leap day after that. No state, no failure.
GpsTimeResult CalculateGpsTime(const DateTimeInput& input);

// Takes a result whose WeekNumber (a whole number, 0 and up) and
// GpsDayOfWeek (0 to 6) were filled by CalculateGpsTime, and fills its
// FinalOrbitFile ("igsWWWWD.sp3.Z"), RapidOrbitFile ("igrWWWWD.sp3.Z") and
// UltraRapidOrbitFile ("iguWWWWD_00.sp3.Z"). The week has at least four
// digits, zero-padded below 1000 and never cut above 9999.
void BuildOrbitProductNames(GpsTimeResult& result);

}  // namespace orbivane
