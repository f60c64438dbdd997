#include "core/GpsTime.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbivane {
namespace {

constexpr std::size_t MinimumWeekDigits = 4;
constexpr std::string_view FinalOrbitPrefix = "igs";
constexpr std::string_view RapidOrbitPrefix = "igr";
constexpr std::string_view UltraRapidOrbitPrefix = "igu";
constexpr std::string_view UltraRapidIssue = "_00";
constexpr std::string_view OrbitFileSuffix = ".sp3.Z";

// The week and the day of week are whole numbers well inside 64-bit
// integers, so their digits are exact; the week is padded to four digits
// and never cut.
std::string WeekAndDayText(double weekNumber, double gpsDayOfWeek) {
    char digits[24];
    const auto week = static_cast<std::int64_t>(weekNumber);
    const auto end = std::to_chars(digits, digits + sizeof digits, week).ptr;
    const auto length = static_cast<std::size_t>(end - digits);

    std::string text;
    if (length < MinimumWeekDigits) {
        text.assign(MinimumWeekDigits - length, '0');
    }
    text.append(digits, length);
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
