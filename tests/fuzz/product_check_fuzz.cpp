// Runs the check of a fetched product file on arbitrary bytes, as an
// archive or a broken transfer may hand them over, and the reading of a
// folder's checksum list on the same bytes. Holds the outcome against
// what any caller relies on: a refusal is one line that says why, and a
// checksum found is hexadecimal digits of its algorithm's length.
//
// Input layout: the first byte chooses the file the bytes stand for (its
// name, so its compression, and its content); the rest is the file.

#include "fetch/FetchRequest.h"
#include "fetch/ProductCheck.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using orbivane::fetch::Checksum;
using orbivane::fetch::Content;
using orbivane::fetch::WantedFile;

// 2022-11-27 00:00:00, in seconds from 1980-01-06 00:00:00 GPS time.
constexpr std::int64_t FirstLongNameDay = std::int64_t{2238} * 7 * 86400;

const std::array<WantedFile, 5> Files{{
    {"final_orbit", "2238", "IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz", Content::Orbit, FirstLongNameDay, 0},
    {"final_orbit", "2237", "igs22376.sp3.Z", Content::Orbit, FirstLongNameDay - 86400, 0},
    {"final_clock", "2238", "IGS0OPSFIN_20223310000_01D_30S_CLK.CLK.gz", Content::Clock, FirstLongNameDay, 0},
    {"final_erp", "2238", "IGS0OPSFIN_20223310000_07D_01D_ERP.ERP.gz", Content::EarthRotation, FirstLongNameDay, 0},
    {"rapid_orbit", "2238", "IGS0OPSRAP_20223310000_01D_15M_ORB.SP3", Content::Orbit, FirstLongNameDay, 0},
}};

void Fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool IsHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::size_t HexLength(std::string_view algorithm) {
    return algorithm == "md5" ? 32 : algorithm == "sha256" ? 64 : algorithm == "sha512" ? 128 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const WantedFile& wanted = Files[data[0] % Files.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The file lives in memory, named by its descriptor's path.
    const int file = memfd_create("product", 0);
    if (file < 0 || write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        Fail("no memory file");
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const std::optional<std::string> refused = orbivane::fetch::CheckProductFile(path, wanted, std::nullopt);
    close(file);
    if (refused && (refused->empty() || refused->find('\n') != std::string::npos)) {
        Fail("a refusal is one line that says why");
    }

    const std::optional<Checksum> checksum = orbivane::fetch::FindChecksum(bytes, wanted.Name);
    if (checksum && (HexLength(checksum->Algorithm) != checksum->Hex.size() || !IsHex(checksum->Hex))) {
        Fail("a checksum found is the hexadecimal digits of its algorithm");
    }
    return 0;
}
