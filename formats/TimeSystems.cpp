#include "formats/TimeSystems.h"

#include <array>

namespace orbivane::formats {
namespace {

struct TimeSystemCode {
    std::string_view Code;
    scales::TimeScale Rinex;
    scales::TimeScale Sp3;
};

// The codes and their scales:
// - RINEX 2.11 Table A1 and RINEX 3.04 Table A2 (TIME OF FIRST OBS), which
//   RINEX clock 3.02 ("TIME SYSTEM ID") takes over: GPS = GPS time, GLO =
//   UTC, GAL = Galileo System Time, QZS = QZSS time, BDT = BeiDou Time;
//   clock files add TAI and UTC.
// - SP3-c (Hilla 2010) and SP3-d (Hilla 2016), line 13 columns 10-12: the
//   same, but GLO is GLONASS system time (UTC(SU) + 3 h).
// - IRN, IRNSS time, runs with GPS time from GPS week 1024 (RINEX 3.04,
//   section 8.1, Table 21).
constexpr std::array<TimeSystemCode, 8> Codes{{
    {"GPS", scales::TimeScale::Gps, scales::TimeScale::Gps},
    {"GLO", scales::TimeScale::Utc, scales::TimeScale::Glonass},
    {"GAL", scales::TimeScale::Galileo, scales::TimeScale::Galileo},
    {"QZS", scales::TimeScale::Qzss, scales::TimeScale::Qzss},
    {"BDT", scales::TimeScale::BeiDou, scales::TimeScale::BeiDou},
    {"TAI", scales::TimeScale::Tai, scales::TimeScale::Tai},
    {"UTC", scales::TimeScale::Utc, scales::TimeScale::Utc},
    {"IRN", scales::TimeScale::Gps, scales::TimeScale::Gps},
}};

}  // namespace

std::optional<scales::TimeScale> TimeSystemScale(std::string_view code, TimeSystemUse use) {
    for (const TimeSystemCode& known : Codes) {
        if (known.Code == code) {
            return use == TimeSystemUse::Rinex ? known.Rinex : known.Sp3;
        }
    }
    return std::nullopt;
}

}  // namespace orbivane::formats
