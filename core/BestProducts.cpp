#include "core/BestProducts.h"

#include "core/GpsInstant.h"

#include <array>
#include <span>

namespace orbivane::igs {
namespace {

constexpr std::int64_t SecondsBetweenIssues = 6 * gps::SecondsPerHour;
constexpr std::int64_t UltraRapidHalfSpanSeconds = 24 * gps::SecondsPerHour;  // observed before, predicted after

constexpr std::array<Product, 2> OrbitsByQuality{Product::FinalOrbit, Product::RapidOrbit};
constexpr std::array<Product, 2> ClocksByQuality{Product::FinalClock, Product::RapidClock};

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

std::optional<ProductFile> BestDaily(std::span<const Product> byQuality, std::int64_t day, std::int64_t present) {
    for (const Product product : byQuality) {
        if (day >= DescriptionOf(product).FirstDay && UsualPublication(product, day, 0) <= present) {
            return ProductFile{product, day, 0};
        }
    }
    return std::nullopt;
}

// The latest issue usually published by the present holds the instant
// unless the instant lies past its prediction; an instant older than its
// observed day lies in the latest issue made within a day after it.
std::optional<ProductFile> BestUltraRapid(std::int64_t instant, std::int64_t present) {
    const std::int64_t latestPublished =
        FloorDivide(present - DescriptionOf(Product::UltraRapidOrbit).UsualLatencySeconds, SecondsBetweenIssues) *
        SecondsBetweenIssues;
    if (instant >= latestPublished + UltraRapidHalfSpanSeconds) {
        return std::nullopt;
    }
    const std::int64_t issue =
        instant >= latestPublished - UltraRapidHalfSpanSeconds
            ? latestPublished
            : FloorDivide(instant + UltraRapidHalfSpanSeconds, SecondsBetweenIssues) * SecondsBetweenIssues;
    const std::int64_t day = issue / gps::SecondsPerDay;
    if (day < DescriptionOf(Product::UltraRapidOrbit).FirstDay || day > gps::LastDay) {
        return std::nullopt;
    }
    return ProductFile{Product::UltraRapidOrbit, day,
                       static_cast<std::int32_t>(issue % gps::SecondsPerDay / gps::SecondsPerHour)};
}

}  // namespace

BestFiles BestFilesFor(std::int64_t instantSeconds, std::int64_t presentSeconds) {
    const std::int64_t day = instantSeconds / gps::SecondsPerDay;
    std::optional<ProductFile> orbit = BestDaily(OrbitsByQuality, day, presentSeconds);
    if (!orbit) {
        orbit = BestUltraRapid(instantSeconds, presentSeconds);
    }
    const std::optional<ProductFile> clock = BestDaily(ClocksByQuality, day, presentSeconds);
    return {orbit, clock ? clock : orbit};
}

}  // namespace orbivane::igs
