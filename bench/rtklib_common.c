#include "rtklib.h"

/* RTKLIB's time counts seconds from 1970-01-01, Modified Julian Day 40587;
 * the Julian day number of a date is its Modified Julian Day + 2400001. */
static const long SecondsPerDay = 86400L;
static const long ModifiedJulianDayOf1970 = 40587L;
static const long JulianDayNumberOfModifiedJulianDayZero = 2400001L;

/* reppath's keywords: %W the GPS week (at least four digits), %D the GPS
 * day of week. */
static const char FinalOrbitTemplate[] = "igs%W%D.sp3.Z";
static const char RapidOrbitTemplate[] = "igr%W%D.sp3.Z";
static const char UltraRapidOrbitTemplate[] = "igu%W%D_00.sp3.Z";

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

void WriteOrbitFileNames(gtime_t instant, OrbitFileNames *names) {
    reppath(FinalOrbitTemplate, names->Final, instant, "", "");
    reppath(RapidOrbitTemplate, names->Rapid, instant, "", "");
    reppath(UltraRapidOrbitTemplate, names->UltraRapid, instant, "", "");
}

long ModifiedJulianDayOf(gtime_t instant) {
    return (long)(instant.time / SecondsPerDay) + ModifiedJulianDayOf1970;
}

long JulianDayNumberOf(long modifiedJulianDay) {
    return modifiedJulianDay + JulianDayNumberOfModifiedJulianDayZero;
}
