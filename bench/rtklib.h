/* What orbivane-cli's RTKLIB yardsticks (rtklib_days, rtklib_instants)
 * share of RTKLIB 2.4.3, Debian's librtklib. Debian's librtklib-dev ships
 * libRTKLib.so without rtklib.h, so the functions used are declared here
 * as RTKLIB 2.4.3 b34 defines them; epoch2time takes the years 1970 to
 * 2099 only. */
#ifndef ORBIVANE_BENCH_RTKLIB_H
#define ORBIVANE_BENCH_RTKLIB_H

#include <time.h>

/* An instant: whole seconds since 1970-01-01 00:00:00 and a fraction in a
 * double below 1. */
typedef struct {
    time_t time;
    double sec;
} gtime_t;

extern gtime_t epoch2time(const double* ep);
extern void time2epoch(gtime_t t, double* ep);
extern gtime_t timeadd(gtime_t t, double sec);
extern double time2gpst(gtime_t t, int* week);
extern gtime_t gpst2utc(gtime_t t);
extern void time2str(gtime_t t, char* str, int n);
extern double time2doy(gtime_t t);
extern double time2gst(gtime_t t, int* week);
extern gtime_t gpst2bdt(gtime_t t);
extern double time2bdt(gtime_t t, int* week);
extern int reppath(const char* path, char* rpath, gtime_t time, const char* rov, const char* base);

/* The library reports its progress through these, which every program
 * that links it defines; rtklib_common.c defines them to report nothing. */
int showmsg(const char* format, ...);
void settspan(gtime_t start, gtime_t end);
void settime(gtime_t time);

enum { OrbitFileNameCapacity = 64 };

/* The three orbit file names of an instant's day, as reppath writes them
 * from the templates igs%W%D.sp3.Z, igr%W%D.sp3.Z and igu%W%D_00.sp3.Z. */
typedef struct {
    char Final[OrbitFileNameCapacity];
    char Rapid[OrbitFileNameCapacity];
    char UltraRapid[OrbitFileNameCapacity];
} OrbitFileNames;

void WriteOrbitFileNames(gtime_t instant, OrbitFileNames* names);

/* The Modified Julian Day of an instant's date, and the Julian day number
 * of the date from it. */
long ModifiedJulianDayOf(gtime_t instant);
long JulianDayNumberOf(long modifiedJulianDay);

#endif
