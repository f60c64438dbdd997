/* The yardstick for orbivane-cli's speed over a range of days: the same
 * values computed with RTKLIB 2.4.3 (Debian's librtklib) and written with
 * printf, one CSV row a day under a header of orbivane-cli's keys: GPS
 * week, GPS day of week, day of year, Julian day number, Modified Julian
 * Day, seconds of week and the three IGS orbit file names, at 00:00:00 of
 * each day.
 *
 * Usage: rtklib_days YYYY-MM-DD DAYS
 *
 * RTKLIB's functions are declared in rtklib.h. epoch2time takes years 1970 to 2099 only; the days are stepped from the
 * first with timeadd, so the week, day of week, seconds, day numbers and
 * names hold beyond 2099, but time2doy, which goes through epoch2time,
 * does not. */

#include "rtklib.h"

#include <stdio.h>
#include <stdlib.h>

enum { UsageExitCode = 2 };

static const double SecondsPerDay = 86400.0;
static const int FirstYear = 1970;
static const int LastYear = 2099;
static const long MostDays = 10000000;

static const char Header[] =
    "gps_week,gps_day_of_week,day_of_year,julian_day_number,modified_julian_day,seconds_of_week,"
    "final_orbit_file,rapid_orbit_file,ultra_rapid_orbit_file\n";

static void WriteDay(gtime_t day) {
    int week = 0;
    const double secondsOfWeek = time2gpst(day, &week);
    const long modifiedJulianDay = ModifiedJulianDayOf(day);
    OrbitFileNames names;
    WriteOrbitFileNames(day, &names);
    printf("%d,%d,%d,%ld,%ld,%.0f,%s,%s,%s\n", week, (int)(secondsOfWeek / SecondsPerDay), (int)time2doy(day),
           JulianDayNumberOf(modifiedJulianDay), modifiedJulianDay, secondsOfWeek, names.Final, names.Rapid,
           names.UltraRapid);
}

int main(int argc, char **argv) {
    int year = 0, month = 0, dayOfMonth = 0;
    char rest = 0;
    char *daysEnd = NULL;
    const long days = argc == 3 ? strtol(argv[2], &daysEnd, 10) : 0;
    if (argc != 3 || sscanf(argv[1], "%d-%d-%d%c", &year, &month, &dayOfMonth, &rest) != 3 || year < FirstYear ||
        year > LastYear || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31 || *daysEnd != '\0' ||
        days < 1 || days > MostDays) {
        fprintf(stderr, "usage: rtklib_days YYYY-MM-DD DAYS (a year from %d to %d, 1 to %ld days)\n", FirstYear,
                LastYear, MostDays);
        return UsageExitCode;
    }
    const double epoch[6] = {year, month, dayOfMonth, 0, 0, 0};
    gtime_t day = epoch2time(epoch);
    fputs(Header, stdout);
    for (long index = 0; index < days; ++index) {
        WriteDay(day);
        day = timeadd(day, SecondsPerDay);
    }
    return fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
