#include "cli/ReportColumns.h"

#include "gnss/DecimalFraction.h"
#include "gnss/WeekText.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace orbivane::cli {

namespace {

// Each date and time is composed here and appended as one piece.
constexpr std::size_t LongestDateCharacters = LargestDecimalDigits + 6;  // year, two separators, month and day
constexpr std::size_t ClockCharacters = 8;                               // HH:MM:SS

char* WriteDate(char* out, const iso::IsoDate& date, DateStyle style) {
    if (style == DateStyle::Civil) {
        out = WriteZeroPaddedDigits(out, date.Day, CalendarPartDigits);
        *out++ = '/';
        out = WriteZeroPaddedDigits(out, date.Month, CalendarPartDigits);
        *out++ = '/';
        return WriteZeroPaddedDigits(out, date.Year, MinimumYearDigits);
    }
    out = WriteZeroPaddedDigits(out, date.Year, MinimumYearDigits);
    *out++ = '-';
    out = WriteZeroPaddedDigits(out, date.Month, CalendarPartDigits);
    *out++ = '-';
    return WriteZeroPaddedDigits(out, date.Day, CalendarPartDigits);
}

char* WriteTime(char* out, const gps::TimeOfDay& time) {
    out = WriteZeroPaddedDigits(out, time.Hour, CalendarPartDigits);
    *out++ = ':';
    out = WriteZeroPaddedDigits(out, time.Minute, CalendarPartDigits);
    *out++ = ':';
    return WriteZeroPaddedDigits(out, time.Second, CalendarPartDigits);
}

}  // namespace

void AppendDate(std::string& out, const iso::IsoDate& date, DateStyle style) {
    std::array<char, LongestDateCharacters> text;
    const char* const end = WriteDate(text.data(), date, style);
    out.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

void AppendTime(std::string& out, const gps::TimeOfDay& time) {
    std::array<char, ClockCharacters> text;
    const char* const end = WriteTime(text.data(), time);
    out.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

void AppendClock(std::string& out, const gps::TimeOfDay& time, std::int32_t nanoseconds) {
    AppendTime(out, time);
    decimal::AppendNanoseconds(out, nanoseconds);
}

void AppendNumber(std::string& out, std::int64_t value) {
    std::array<char, LargestDecimalDigits + 1> digits;
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

namespace {

bool AppendLongName(std::string& out, const Record& record, RecordOrbit orbit) {
    if (!record.HasLongName[orbit]) {
        return false;
    }
    out.append(record.LongNames[orbit]);
    return true;
}

// The Julian date's day begins at noon: half the MJD's day later, its
// number one more once the MJD's day is half gone. The day's length is
// even in nanoseconds (whole seconds of 1e9), so the half is exact.
void AppendJulianDate(std::string& out, const Record& record) {
    const std::int64_t half = record.DayLengthNanoseconds / 2;
    const bool afternoon = record.DayNanoseconds >= half;
    AppendNumber(out, record.ModifiedJulianDay + gps::JulianMinusModifiedWholeDays + (afternoon ? 1 : 0));
    decimal::AppendShortestFraction(out, record.DayNanoseconds + (afternoon ? -half : half),
                                    record.DayLengthNanoseconds);
}

bool AppendIfKnown(std::string& out, const std::optional<std::int64_t>& value) {
    if (!value) {
        return false;
    }
    AppendNumber(out, *value);
    return true;
}

constexpr std::array<ReportColumn, 32> Columns{{
    {"date", "Data", ValueKind::Text,
     [](const Record& record, DateStyle style, std::string& out) {
         AppendDate(out, record.Date, style);
         return true;
     }},
    {"time", "Hora", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         AppendClock(out, record.Time, record.TimeNanoseconds);
         return true;
     }},
    {"gps_week", "Semana GPS", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Gps.Week);
         return true;
     }},
    {"gps_day_of_week", "Dia GPS da semana", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Gps.DayOfWeek);
         return true;
     }},
    {"day_of_year", "Dia do Ano", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.DayOfYear);
         return true;
     }},
    {"weekday", "Dia da semana", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         out.append(record.WeekdayName);
         return true;
     }},
    {"julian_day_number", "Dia Juliano", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.JulianDayNumber);
         return true;
     }},
    {"modified_julian_day", "Dia Juliano Modificado", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.ModifiedJulianDay);
         return true;
     }},
    {"seconds_of_week", "Segundos da semana", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Gps.SecondsOfWeek);
         decimal::AppendNanoseconds(out, record.Nanoseconds);
         return true;
     }},
    {"final_orbit_file", "Precisa", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         out.append(record.ShortNames[FinalOrbit]);
         return true;
     }},
    {"rapid_orbit_file", "Rápida", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         out.append(record.ShortNames[RapidOrbit]);
         return true;
     }},
    {"ultra_rapid_orbit_file", "Predita", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         out.append(record.ShortNames[UltraRapidOrbit]);
         return true;
     }},
    {"week_folder", "Pasta da semana", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         out.append(record.WeekFolder);
         return true;
     }},
    {"final_orbit_long_name", "Precisa (nome longo)", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         return AppendLongName(out, record, FinalOrbit);
     }},
    {"rapid_orbit_long_name", "Rápida (nome longo)", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         return AppendLongName(out, record, RapidOrbit);
     }},
    {"ultra_rapid_orbit_long_name", "Predita (nome longo)", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         return AppendLongName(out, record, UltraRapidOrbit);
     }},
    {"gps_seconds", "Segundos GPS", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Gps.Seconds);
         decimal::AppendNanoseconds(out, record.Nanoseconds);
         return true;
     }},
    {"gps_week_in_rollover", "Semana GPS de 10 bits", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Gps.Week % gps::WeeksPerRollover);
         return true;
     }},
    {"gps_rollover_count", "Viradas da semana GPS", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Gps.Week / gps::WeeksPerRollover);
         return true;
     }},
    {"galileo_week", "Semana Galileo", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         return AppendIfKnown(out, record.GalileoWeek);
     }},
    {"beidou_week", "Semana BeiDou", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         return AppendIfKnown(out, record.BeiDou ? std::optional(record.BeiDou->Week) : std::nullopt);
     }},
    {"beidou_seconds_of_week", "Segundos da semana BeiDou", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         if (!AppendIfKnown(out,
                            record.BeiDou ? std::optional<std::int64_t>(record.BeiDou->SecondsOfWeek) : std::nullopt)) {
             return false;
         }
         decimal::AppendNanoseconds(out, record.Nanoseconds);
         return true;
     }},
    {"gps_minus_utc_seconds", "GPS-UTC (s)", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         return AppendIfKnown(out, record.Utc ? std::optional(record.Utc->GpsMinusUtcSeconds) : std::nullopt);
     }},
    {"utc_date", "Data UTC", ValueKind::Text,
     [](const Record& record, DateStyle style, std::string& out) {
         if (!record.Utc) {
             return false;
         }
         AppendDate(out, record.UtcDate, style);
         return true;
     }},
    {"utc_time", "Hora UTC", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         if (!record.Utc) {
             return false;
         }
         AppendClock(out, record.Utc->Time, record.Nanoseconds);
         return true;
     }},
    {"time_scale", "Escala de tempo", ValueKind::Text,
     [](const Record& record, DateStyle, std::string& out) {
         out.append(scales::NameOf(record.Scale));
         return true;
     }},
    {"seconds_of_day", "Segundos do dia", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.DayNanoseconds / decimal::NanosecondsPerSecond);
         decimal::AppendNanoseconds(out, record.TimeNanoseconds);
         return true;
     }},
    {"julian_date", "Data juliana", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendJulianDate(out, record);
         return true;
     }},
    {"modified_julian_date", "Data juliana modificada", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.ModifiedJulianDay);
         decimal::AppendShortestFraction(out, record.DayNanoseconds, record.DayLengthNanoseconds);
         return true;
     }},
    {"decimal_year", "Ano decimal", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         AppendNumber(out, record.Date.Year);
         decimal::AppendShortestFraction(out, record.YearNanoseconds, record.YearLengthNanoseconds);
         return true;
     }},
    {"unix_seconds", "Segundos Unix", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         if (!record.Utc) {
             return false;
         }
         AppendNumber(out, record.UnixTime.Seconds);
         decimal::AppendNanoseconds(out, record.UnixTime.Nanoseconds);
         return true;
     }},
    {"galileo_seconds_of_week", "Segundos da semana Galileo", ValueKind::Number,
     [](const Record& record, DateStyle, std::string& out) {
         if (!record.GalileoWeek) {
             return false;
         }
         AppendNumber(out, record.Gps.SecondsOfWeek);
         decimal::AppendNanoseconds(out, record.Nanoseconds);
         return true;
     }},
}};

}  // namespace

std::span<const ReportColumn> ReportColumns() {
    return Columns;
}

}  // namespace orbivane::cli
