#pragma once

#include <string>
#include <string_view>

namespace orbivane::fetch {

// Takes a URL. Returns its host name, or empty when it has none.
std::string HostOf(const std::string& url);

}  // namespace orbivane::fetch
