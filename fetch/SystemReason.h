#pragma once

#include <string>
#include <string_view>

namespace orbivane::fetch {

// Takes what could not be done, in Portuguese ("não foi possível ler o
// arquivo"), and the errno value that says why, any value. Returns one
// sentence for a reason: what, a colon, and the cause in Portuguese for
// the causes a user meets (a missing file, no permission, a full disk),
// the C library's own words for the rarer ones.
std::string SystemReason(std::string_view what, int error);

}  // namespace orbivane::fetch
