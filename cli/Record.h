#pragma once

#include "core/GpsInstant.h"
#include "core/IgsProducts.h"
#include "core/LeapSeconds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbivane::cli {

// The three orbit products that every record names, and where each stands
// among them.
inline constexpr std::array<igs::Product, 3> RecordOrbits{igs::Product::FinalOrbit, igs::Product::RapidOrbit,
                                                          igs::Product::UltraRapidOrbit};
enum RecordOrbit : std::size_t { FinalOrbit, RapidOrbit, UltraRapidOrbit };

// Everything the program tells about one GPS instant. Filled again for
// every instant of a range, so that its texts keep their room.
struct Record {
    gps::GpsFields Gps;
    igs::ProductDay ProductDay{};
    std::string_view WeekdayName;  // Portuguese, UTF-8
    // The orbits of RecordOrbits, issue 00 h for the ultra-rapid one: their
    // short names, as the window gives them, and their long names when the
    // IGS published the day's product under one.
    std::array<std::string, RecordOrbits.size()> ShortNames;
    std::array<std::string, RecordOrbits.size()> LongNames;
    std::array<bool, RecordOrbits.size()> HasLongName{};
    std::string WeekFolder;  // "WWWW/"
    std::optional<std::int64_t> GalileoWeek;
    std::optional<gps::SystemWeekTime> BeiDou;
    std::optional<utc::UtcInstant> Utc;  // when the leap-second list covers the instant
    iso::IsoDate UtcDate{};              // the date of Utc, when there is one
};

// Takes an instant (0 to gps::LastSecond) and the leap-second list, or
// null when there is none. Fills record with the instant's values, the UTC
// values only with a list.
void FillRecord(std::int64_t gpsSeconds, const utc::LeapSecondList* leapSeconds, Record& record);

}  // namespace orbivane::cli
