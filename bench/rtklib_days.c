/* The yardstick for orbivane-cli's speed over a range of days: the same
 * values computed with RTKLIB 2.4.3 (Debian's librtklib) and written with
 * printf, one CSV row a day under a header of orbivane-cli's keys: GPS
 * week, GPS day of week, day of year, Julian day number, Modified Julian
 * Day, seconds of week and the three IGS orbit file names, at 00:00:00 of
 * each day.
 *
 * Usage: rtklib_days YYYY-MM-DD DAYS
 *
 * Debian's librtklib-dev ships libRTKLib.so without rtklib.h, so the few
 * functions used are declared here as RTKLIB 2.4.3 b34 defines them.
 * epoch2time takes years 1970 to 2099 only; the days are stepped from the
 * first with timeadd, so the week, day of week, seconds, day numbers and
 * names hold beyond 2099, but time2doy, which goes through epoch2time,
 * does not. */

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct {
    time_t time;
    double sec;
} gtime_t;

extern gtime_t epoch2time(const double *ep);
extern gtime_t timeadd(gtime_t t, double sec);
extern double time2gpst(gtime_t t, int *week);
extern double time2doy(gtime_t t);
extern int reppath(const char *path, char *rpath, gtime_t time, const char *rov, const char *base);

/* The library reports its progress through these, which every program
 * that links it defines; this one reports nothing. */
int showmsg(const char *format, ...) {
    (void)format;
    return 0;
}
void settspan(gtime_t start, gtime_t end) {
    (void)start;
    (void)end;
}
void settime(gtime_t time) {
    (void)time;
}

enum { UsageExitCode = 2, FileNameCapacity = 64 };

static const double SecondsPerDay = 86400.0;
/* RTKLIB's time counts seconds from 1970-01-01, Modified Julian Day 40587;
 * the Julian day number of a date is its Modified Julian Day + 2400001. */
static const long ModifiedJulianDayOf1970 = 40587;
static const long JulianDayNumberOfModifiedJulianDayZero = 2400001;
static const int FirstYear = 1970;
static const int LastYear = 2099;
static const long MostDays = 10000000;

static const char Header[] =
    "gps_week,gps_day_of_week,day_of_year,julian_day_number,modified_julian_day,seconds_of_week,"
    "final_orbit_file,rapid_orbit_file,ultra_rapid_orbit_file\n";

/* reppath's keywords: %W the GPS week (at least four digits), %D the GPS
 * day of week. */
static const char FinalOrbitTemplate[] = "igs%W%D.sp3.Z";
static const char RapidOrbitTemplate[] = "igr%W%D.sp3.Z";
static const char UltraRapidOrbitTemplate[] = "igu%W%D_00.sp3.Z";

static void WriteDay(gtime_t day) {
    int week = 0;
    const double secondsOfWeek = time2gpst(day, &week);
    const long modifiedJulianDay = (long)(day.time / (time_t)SecondsPerDay) + ModifiedJulianDayOf1970;
    char finalOrbit[FileNameCapacity];
    char rapidOrbit[FileNameCapacity];
    char ultraRapidOrbit[FileNameCapacity];
    reppath(FinalOrbitTemplate, finalOrbit, day, "", "");
    reppath(RapidOrbitTemplate, rapidOrbit, day, "", "");
    reppath(UltraRapidOrbitTemplate, ultraRapidOrbit, day, "", "");
    printf("%d,%d,%d,%ld,%ld,%.0f,%s,%s,%s\n", week, (int)(secondsOfWeek / SecondsPerDay), (int)time2doy(day),
           modifiedJulianDay + JulianDayNumberOfModifiedJulianDayZero, modifiedJulianDay, secondsOfWeek, finalOrbit,
           rapidOrbit, ultraRapidOrbit);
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
