#pragma once

#include <string>
#include <string_view>

namespace orbivane::fetch {

// The host whose netrc entry carries a user's Earthdata login, which CDDIS
// asks for.
inline constexpr std::string_view EarthdataLoginHost = "urs.earthdata.nasa.gov";

// Takes the values of the environment variables NETRC and HOME, each null
// when unset. Returns the user's netrc file as curl finds it: NETRC when
// it is set and not empty, else $HOME/.netrc; empty when neither is set.
std::string NetrcPath(const char* netrc, const char* home);

// Takes the text of a netrc file (any bytes) and a host name. Returns
// whether an entry "machine HOST" names that host: the file's words are
// separated by blanks and line breaks, a word may be quoted ("..." with
// backslash escapes), a word that starts with "#" ends its line as a
// comment, and a "macdef" runs to the next empty line. "default" is no
// entry for a named host.
bool NetrcNamesMachine(std::string_view text, std::string_view host);

// Takes the text of a netrc file and a host name. Returns whether the
// file gives credentials for that host, as curl takes them: an entry
// "machine HOST" that names it, or a "default" entry.
bool NetrcGivesCredentials(std::string_view text, std::string_view host);

// As NetrcNamesMachine, for the file at path; false when the file cannot
// be read or is larger than any netrc (1 MiB).
bool NetrcFileNamesMachine(const std::string& path, std::string_view host);

}  // namespace orbivane::fetch
