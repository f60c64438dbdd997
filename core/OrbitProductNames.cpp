#include "core/GpsTime.h"

#include "core/WeekText.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace orbivane {
namespace {

struct ProductName {
    std::string_view Prefix;
    std::string_view Issue;
    std::string GpsTimeResult::*Field;
};

constexpr ProductName ProductNames[] = {
    {"igs", "", &GpsTimeResult::FinalOrbitFile},
    {"igr", "", &GpsTimeResult::RapidOrbitFile},
    {"igu", "_00", &GpsTimeResult::UltraRapidOrbitFile},
};
constexpr std::string_view OrbitFileSuffix = ".sp3.Z";

// Prefix, week, day digit, issue and suffix.
constexpr std::size_t LongestNameCharacters = 3 + LargestDecimalDigits + 1 + 3 + 6;

char* Append(char* out, std::string_view piece) {
    return std::copy(piece.begin(), piece.end(), out);
}

}  // namespace

void BuildOrbitProductNames(GpsTimeResult& result) {
    // The week and the day digit are written once, after the longest prefix,
    // and each name is composed around them and stored with one allocation.
    std::array<char, LongestNameCharacters> name;
    char* const weekAndDay = name.data() + ProductNames[0].Prefix.size();
    char* const weekAndDayEnd = WriteWeekText(weekAndDay, result.WeekNumber);
    // The day of week is a whole number from 0 to 6: one digit.
    *weekAndDayEnd = static_cast<char>('0' + static_cast<int>(result.GpsDayOfWeek));

    for (const ProductName& product : ProductNames) {
        Append(name.data(), product.Prefix);
        char* end = Append(weekAndDayEnd + 1, product.Issue);
        end = Append(end, OrbitFileSuffix);
        (result.*product.Field).assign(name.data(), static_cast<std::size_t>(end - name.data()));
    }
}

}  // namespace orbivane
