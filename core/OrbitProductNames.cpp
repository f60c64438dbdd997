#include "core/GpsTime.h"

#include "gnss/IgsProducts.h"

#include <cstdint>
#include <string>

namespace orbivane {
namespace {

struct OrbitName {
    igs::Product Product;
    std::string GpsTimeResult::*Field;
};

// The window shows the first ultra-rapid issue of the day, 00 h.
constexpr std::int32_t ShownUltraRapidIssueHour = 0;

constexpr OrbitName OrbitNames[] = {
    {igs::Product::FinalOrbit, &GpsTimeResult::FinalOrbitFile},
    {igs::Product::RapidOrbit, &GpsTimeResult::RapidOrbitFile},
    {igs::Product::UltraRapidOrbit, &GpsTimeResult::UltraRapidOrbitFile},
};

}  // namespace

void BuildOrbitProductNames(GpsTimeResult& result) {
    // The short names carry only the week and the day of week, here those
    // of the window's own calendar; the other values of the day are unused.
    igs::ProductDay day{};
    day.Week = static_cast<std::int64_t>(result.WeekNumber);
    day.DayOfWeek = static_cast<std::int32_t>(result.GpsDayOfWeek);
    for (const OrbitName& orbit : OrbitNames) {
        std::string& name = result.*orbit.Field;
        name.clear();
        igs::AppendProductFileName(name, orbit.Product, igs::Naming::Short, day, ShownUltraRapidIssueHour);
    }
}

}  // namespace orbivane
