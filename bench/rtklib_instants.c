/* The yardstick for orbivane-cli's instants with fractions of a second:
 * the same instants' values computed with RTKLIB 2.4.3 (Debian's
 * librtklib) and written with printf.
 *
 * Usage: rtklib_instants random COUNT SEED
 *          writes COUNT random GPS instants, one a line, as orbivane-cli
 *          reads them on standard input: "YYYY-MM-DD HH:MM:SS.fffffffff"
 *          (always nine fraction digits), between 1980-01-06 and
 *          2099-12-31 less a margin that any MOVE_SECONDS below keeps
 *          inside that range; the same SEED gives the same instants.
 *        rtklib_instants convert [MOVE_SECONDS]
 *          reads such lines (GPS time) on standard input and writes one CSV
 *          row each under a header of orbivane-cli's keys, every value of
 *          its record that RTKLIB computes: the date and time (time2str),
 *          GPS week, day of week and seconds of week (time2gpst), the day
 *          of the year (time2doy), the Julian day number and Modified
 *          Julian Day, the three orbit file names (reppath, as rtklib_days
 *          writes them), the seconds since the GPS epoch, the 10-bit week
 *          and its roll-overs, the Galileo week and second (time2gst), the
 *          BeiDou week and second (gpst2bdt, time2bdt), the UTC date and
 *          time (gpst2utc, time2str) and the Unix time, of each instant or,
 *          with MOVE_SECONDS (a decimal with a sign, up to nine fraction
 *          digits), of the instant moved by timeadd. Times and seconds of
 *          week are printed with nine fraction digits, less the zeros at
 *          the end (and the point with them when all are zero), as
 *          orbivane-cli writes them.
 *
 * RTKLIB (declared in rtklib.h) keeps an instant as whole seconds since
 * 1970 (time_t) and a fraction in a double below 1; it reads and moves
 * instants in doubles, which the margins of error in WriteInstant's
 * comment bound. */

#include "rtklib.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum {
    UsageExitCode = 2,
    FailureExitCode = 1,
    FractionDigits = 9,
    /* "YYYY/MM/DD HH:MM:SS.fffffffff" and a margin. */
    TimeTextCapacity = 48,
    LineCapacity = 128,
    NumberCapacity = 64,
};

static const long NanosecondsPerSecond = 1000000000L;
static const long MostInstants = 100000000L;
/* The first and the last instant RTKLIB's calendar holds in GPS time, and
 * the margin kept from both: MOVE_SECONDS may move instants by up to that
 * much. */
static const double FirstEpoch[6] = {1980, 1, 6, 0, 0, 0};
static const double LastEpoch[6] = {2099, 12, 31, 23, 59, 59};
static const double MostMoveSeconds = 10000000.0;

static const char Header[] =
    "date,time,gps_week,gps_day_of_week,day_of_year,julian_day_number,modified_julian_day,seconds_of_week,"
    "final_orbit_file,rapid_orbit_file,ultra_rapid_orbit_file,gps_seconds,gps_week_in_rollover,gps_rollover_count,"
    "galileo_week,galileo_seconds_of_week,beidou_week,beidou_seconds_of_week,utc_date,utc_time,unix_seconds\n";

/* The GPS epoch is 3657 days after RTKLIB's 1970-01-01; the week rolls
 * over every 1024 weeks. */
static const long SecondsPerDay = 86400L;
static const long GpsEpochUnixSeconds = 3657L * 86400L;
static const int WeeksPerRollover = 1024;

static _Noreturn void Usage(void) {
    fprintf(stderr,
            "usage: rtklib_instants random COUNT SEED (1 to %ld instants)\n"
            "       rtklib_instants convert [MOVE_SECONDS] (at most %.0f s either way)\n",
            MostInstants, MostMoveSeconds);
    exit(UsageExitCode);
}

/* splitmix64 (Steele, Lea and Flood, 2014): the same numbers on every
 * machine for a seed, unlike rand(). */
static uint64_t NextRandom(uint64_t *state) {
    uint64_t z = (*state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

static int WriteRandomInstants(long count, uint64_t seed) {
    const time_t first = epoch2time(FirstEpoch).time + (time_t)MostMoveSeconds;
    const time_t last = epoch2time(LastEpoch).time - (time_t)MostMoveSeconds;
    const uint64_t span = (uint64_t)(last - first) + 1;
    uint64_t state = seed;
    for (long index = 0; index < count; ++index) {
        gtime_t instant = {first + (time_t)(NextRandom(&state) % span), 0.0};
        const long nanoseconds = (long)(NextRandom(&state) % (uint64_t)NanosecondsPerSecond);
        double epoch[6];
        time2epoch(instant, epoch);
        printf("%04.0f-%02.0f-%02.0f %02.0f:%02.0f:%02.0f.%09ld\n", epoch[0], epoch[1], epoch[2], epoch[3], epoch[4],
               epoch[5], nanoseconds);
    }
    return fflush(stdout) == 0 ? EXIT_SUCCESS : FailureExitCode;
}

/* Drops the zeros at the end of the fraction that ends text (nine digits
 * after a point), and the point when nothing is left after it. */
static void DropTrailingZeros(char *text) {
    size_t length = strlen(text);
    const size_t point = length - FractionDigits - 1;
    while (length > point + 1 && text[length - 1] == '0') {
        text[--length] = '\0';
    }
    if (length == point + 1) {
        text[point] = '\0';
    }
}

/* Writes "YYYY-MM-DD,HH:MM:SS[.fffffffff]" from time2str's
 * "YYYY/MM/DD HH:MM:SS.fffffffff". */
static void WriteDateAndTime(gtime_t instant) {
    char text[TimeTextCapacity];
    time2str(instant, text, FractionDigits);
    DropTrailingZeros(text);
    text[4] = text[7] = '-';
    text[10] = ',';
    fputs(text, stdout);
}

/* The fraction is held in a double below 1 (error below 1.2e-16 s) and
 * the seconds of week in a double below 604800 (error below 6e-11 s; with
 * the move, below 4e-10 s), so every value printed with nine decimals is
 * the exact one unless the error reached 5e-10 s: the values are compared
 * as text, exactly. */
static void WriteSeconds(double seconds) {
    char text[NumberCapacity];
    snprintf(text, sizeof text, "%.9f", seconds);
    DropTrailingZeros(text);
    fputs(text, stdout);
}

/* The fraction of a second (below 1) as orbivane-cli writes it after the
 * whole seconds: ".5", nothing for none. */
static void WriteFraction(double fraction) {
    char text[NumberCapacity];
    snprintf(text, sizeof text, "%.9f", fraction);
    DropTrailingZeros(text);
    fputs(text + 1, stdout);
}

/* A system's week and second, empty before the system's start (RTKLIB
 * gives a negative week, or a negative second of week 0), as orbivane-cli
 * leaves them. */
static void WriteSystemWeek(int week, double secondsOfWeek) {
    if (week < 0 || secondsOfWeek < 0.0) {
        fputs(",,", stdout);
        return;
    }
    printf(",%d,", week);
    WriteSeconds(secondsOfWeek);
}

static void WriteInstant(gtime_t instant) {
    int week = 0;
    const double secondsOfWeek = time2gpst(instant, &week);
    const long modifiedJulianDay = ModifiedJulianDayOf(instant);
    OrbitFileNames names;
    WriteOrbitFileNames(instant, &names);
    WriteDateAndTime(instant);
    printf(",%d,%d,%d,%ld,%ld,", week, (int)(secondsOfWeek / (double)SecondsPerDay), (int)time2doy(instant),
           JulianDayNumberOf(modifiedJulianDay), modifiedJulianDay);
    WriteSeconds(secondsOfWeek);
    printf(",%s,%s,%s,%ld", names.Final, names.Rapid, names.UltraRapid, (long)instant.time - GpsEpochUnixSeconds);
    WriteFraction(instant.sec);
    printf(",%d,%d", week % WeeksPerRollover, week / WeeksPerRollover);
    int galileoWeek = 0;
    const double galileoSeconds = time2gst(instant, &galileoWeek);
    WriteSystemWeek(galileoWeek, galileoSeconds);
    int beiDouWeek = 0;
    const double beiDouSeconds = time2bdt(gpst2bdt(instant), &beiDouWeek);
    WriteSystemWeek(beiDouWeek, beiDouSeconds);
    putchar(',');
    const gtime_t utc = gpst2utc(instant);
    WriteDateAndTime(utc);
    printf(",%ld", (long)utc.time);
    WriteFraction(utc.sec);
    putchar('\n');
}

/* Reads "YYYY-MM-DD HH:MM:SS.fffffffff" (nine fraction digits) into
 * RTKLIB's time: the whole seconds through epoch2time, the fraction as
 * nanoseconds / 1e9. Returns 0 for any other line. */
static int ReadInstant(const char *line, gtime_t *instant) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fractionStart = 0, end = 0;
    long nanoseconds = 0;
    if (sscanf(line, "%4d-%2d-%2d %2d:%2d:%2d.%n%9ld%n", &year, &month, &day, &hour, &minute, &second,
               &fractionStart, &nanoseconds, &end) != 7 ||
        end - fractionStart != FractionDigits || line[end] != '\n' || line[end + 1] != '\0') {
        return 0;
    }
    const double epoch[6] = {year, month, day, hour, minute, second};
    *instant = epoch2time(epoch);
    instant->sec = (double)nanoseconds / (double)NanosecondsPerSecond;
    return 1;
}

static int ConvertInstants(int moves, double moveSeconds) {
    char line[LineCapacity];
    long lineNumber = 0;
    fputs(Header, stdout);
    while (fgets(line, sizeof line, stdin) != NULL) {
        ++lineNumber;
        gtime_t instant;
        if (!ReadInstant(line, &instant)) {
            fprintf(stderr, "rtklib_instants: line %ld is not YYYY-MM-DD HH:MM:SS.fffffffff\n", lineNumber);
            return UsageExitCode;
        }
        WriteInstant(moves ? timeadd(instant, moveSeconds) : instant);
    }
    return fflush(stdout) == 0 && !ferror(stdin) ? EXIT_SUCCESS : FailureExitCode;
}

int main(int argc, char **argv) {
    if (argc == 4 && strcmp(argv[1], "random") == 0) {
        char *countEnd = NULL, *seedEnd = NULL;
        const long count = strtol(argv[2], &countEnd, 10);
        const unsigned long long seed = strtoull(argv[3], &seedEnd, 10);
        if (*countEnd != '\0' || count < 1 || count > MostInstants || *seedEnd != '\0' || seedEnd == argv[3]) {
            Usage();
        }
        return WriteRandomInstants(count, (uint64_t)seed);
    }
    if ((argc == 2 || argc == 3) && strcmp(argv[1], "convert") == 0) {
        double moveSeconds = 0.0;
        if (argc == 3) {
            char *moveEnd = NULL;
            moveSeconds = strtod(argv[2], &moveEnd);
            if (*moveEnd != '\0' || moveEnd == argv[2] || moveSeconds < -MostMoveSeconds ||
                moveSeconds > MostMoveSeconds) {
                Usage();
            }
        }
        return ConvertInstants(argc == 3, moveSeconds);
    }
    Usage();
}
