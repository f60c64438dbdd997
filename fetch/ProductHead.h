#pragma once

#include "fetch/FetchRequest.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace orbivane::fetch {

// The first line of a product's decompressed content and its last bytes,
// kept as the content streams by (the rest is only looked at, never
// kept), and what they say the file is. The first line:
//   SP3 orbit      "#aP", "#bP", "#cP", "#dP" (or V for velocities too),
//                  then the first epoch: year, month, day, hour, minute,
//                  seconds in columns 4-7, 9-10, 12-13, 15-16, 18-19, 21-31
//   RINEX clock    "RINEX VERSION / TYPE" in columns 61-80, type "C" in 21
//   IGS ERP        "version 2", in any case
// An SP3 orbit also ends with the line "EOF": the only end mark of the
// three, and the only sign of a ".Z" orbit cut short, which the compress
// format cannot tell.
class ProductHead {
public:
    // Takes the next bytes of the content, any count.
    void Add(std::span<const std::byte> bytes);

    // Takes the file wanted. Returns nothing when the first line is the
    // content it must hold, an orbit's first epoch wanted.FirstEpoch;
    // otherwise, in Portuguese, what the content is instead.
    std::optional<std::string> Check(const WantedFile& wanted) const;

private:
    std::string Line;
    bool Ended = false;
    std::string Tail;
};

}  // namespace orbivane::fetch
