/*
 * Runs each check through std::async with the job held by reference, so the job must outlive the
 * future.
 */
#include "fetch/FileVerification.h"

namespace orbivane::fetch {

std::future<Verification> LookInPlace(Job& job, CURLM* wake) {
    return std::async(std::launch::async, [&job, wake] {
        Verification verification;
        verification.Refusal = CheckProductFile(job.FinalPath, *job.Wanted, std::nullopt);
        // The future becomes ready only after the return below, slightly later than this wake.
        curl_multi_wakeup(wake);
        return verification;
    });
}

std::future<Verification> VerifyAndPlace(Job& job, std::optional<Checksum> checksum, CURLM* wake) {
    return std::async(std::launch::async, [&job, checksum = std::move(checksum), wake] {
        Verification verification;
        verification.Refusal = CheckProductFile(job.PartPath, *job.Wanted, checksum);
        // A refused body leaves the partial open and locked, its bytes untouched.
        if (!verification.Refusal) {
            verification.Fault = job.Partial.Commit(job.FinalPath);
        }
        curl_multi_wakeup(wake);
        return verification;
    });
}

}  // namespace orbivane::fetch
