#pragma once

#include <string>
#include <string_view>

namespace orbivane::fetch {

// Takes the text of a .netrc file and a host name. Returns whether an
// entry gives credentials for that host: a "machine" entry that names it,
// or a "default" entry.
bool NetrcNamesHost(std::string_view netrc, std::string_view host);

// Takes a URL. Returns its host name, or empty when it has none.
std::string HostOf(const std::string& url);

}  // namespace orbivane::fetch
