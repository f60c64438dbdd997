/*
 * Picks one outcome for a file that no archive gave, testing for a failure first and the clock
 * second, and words the reason in Portuguese.
 */
#include "fetch/Settling.h"

#include <array>
#include <ctime>

namespace orbivane::fetch {

namespace {

// 1980-01-06 00:00:00 UTC in seconds from 1970-01-01 00:00:00 UTC.
constexpr std::int64_t GpsEpochInUnixSeconds = 315964800;

std::string UtcText(std::int64_t secondsFromGpsEpoch) {
    // A plain shift without leap seconds: 86400 prints as 1980-01-07 00:00 UTC.
    const std::time_t unixSeconds = static_cast<std::time_t>(secondsFromGpsEpoch + GpsEpochInUnixSeconds);
    std::tm fields{};
    gmtime_r(&unixSeconds, &fields);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M UTC", &fields);
    return text.data();
}

}  // namespace

Settlement SettleUnfetched(const WantedFile& wanted, const ArchiveTally& tally, std::int64_t present) {
    // A failed archive may still hold the file, so its failure outranks the date.
    if (tally.AnyFailed) {
        return {Outcome::Failed, tally.LastFailure};
    }
    // Strictly before: when present equals UsualPublication, the outcome is already NotFound.
    if (present < wanted.UsualPublication) {
        return {Outcome::NotYetPublished,
                "ainda não publicado em nenhum arquivo; costuma sair por volta de " + UtcText(wanted.UsualPublication)};
    }
    return {Outcome::NotFound, "não está em nenhum dos arquivos consultados"};
}

}  // namespace orbivane::fetch
