#pragma once

#include "gnss/GpsInstant.h"
#include "gnss/IsoCalendar.h"

#include <cstdint>
#include <string>

namespace orbivane::testing_support {

// What the tests of several of orbivane-cli's features expect it to write:
// the CSV header, and its refusals (a malformed command line adds the hint
// to --help); and the Unix time of a UTC date and time, for its clock.

inline const std::string CsvHeader =
    "date,time,gps_week,gps_day_of_week,day_of_year,weekday,julian_day_number,modified_julian_day,"
    "seconds_of_week,final_orbit_file,rapid_orbit_file,ultra_rapid_orbit_file,week_folder,"
    "final_orbit_long_name,rapid_orbit_long_name,ultra_rapid_orbit_long_name,gps_seconds,gps_week_in_rollover,"
    "gps_rollover_count,galileo_week,beidou_week,beidou_seconds_of_week,gps_minus_utc_seconds,utc_date,utc_time,"
    "time_scale,seconds_of_day,julian_date,modified_julian_date,decimal_year,unix_seconds,galileo_seconds_of_week\n";

inline std::int64_t UnixTimeOf(const iso::IsoDate& date, const gps::TimeOfDay& time) {
    return (iso::DaysFromCivil(date) * 86400) + std::int64_t{time.Hour} * 3600 + std::int64_t{time.Minute} * 60 +
           time.Second;
}

inline std::string Refusal(const std::string& message) {
    return "orbivane-cli: " + message + "\n";
}

inline std::string Malformed(const std::string& message) {
    return Refusal(message) + "Use orbivane-cli --help para ver o uso.\n";
}

}  // namespace orbivane::testing_support
