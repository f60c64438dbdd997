#include "core/GpsTime.h"

#include "core/WeekText.h"

#include <string>
#include <string_view>

namespace orbivane {
namespace {

constexpr std::string_view FinalOrbitPrefix = "igs";
constexpr std::string_view RapidOrbitPrefix = "igr";
constexpr std::string_view UltraRapidOrbitPrefix = "igu";
constexpr std::string_view UltraRapidIssue = "_00";
constexpr std::string_view OrbitFileSuffix = ".sp3.Z";

// The day of week is a whole number from 0 to 6: one digit.
std::string WeekAndDayText(double weekNumber, double gpsDayOfWeek) {
    std::string text = WeekText(weekNumber);
    text.push_back(static_cast<char>('0' + static_cast<int>(gpsDayOfWeek)));
    return text;
}

std::string Join(std::string_view prefix, const std::string& weekAndDay, std::string_view issue) {
    std::string name;
    name.reserve(prefix.size() + weekAndDay.size() + issue.size() + OrbitFileSuffix.size());
    name.append(prefix).append(weekAndDay).append(issue).append(OrbitFileSuffix);
    return name;
}

}  // namespace

void BuildOrbitProductNames(GpsTimeResult& result) {
    const std::string weekAndDay = WeekAndDayText(result.WeekNumber, result.GpsDayOfWeek);
    result.FinalOrbitFile = Join(FinalOrbitPrefix, weekAndDay, {});
    result.RapidOrbitFile = Join(RapidOrbitPrefix, weekAndDay, {});
    result.UltraRapidOrbitFile = Join(UltraRapidOrbitPrefix, weekAndDay, UltraRapidIssue);
}

}  // namespace orbivane
