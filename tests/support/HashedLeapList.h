#pragma once

#include "gnss/Sha1.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace orbivane::testing_support {

// Takes the update and expiry times and the "NTP-SECONDS TAI-UTC" lines of
// a leap-second list, as texts. Returns the list in the IERS form with its
// "#h" line, so that a made-up list passes the check of its hash.
inline std::string HashedLeapList(const std::string& update, const std::string& expiry,
                                  const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string text = "#$\t" + update + "\n#@\t" + expiry + "\n";
    std::string values = update + expiry;
    for (const auto& [start, offset] : lines) {
        text += start + "\t" + offset + "\n";
        values += start + offset;
    }
    text += "#h\t";
    for (const std::uint32_t word : Sha1(values)) {
        char digits[10];
        std::snprintf(digits, sizeof digits, "%08x ", word);
        text += digits;
    }
    text.back() = '\n';
    return text;
}

}  // namespace orbivane::testing_support
