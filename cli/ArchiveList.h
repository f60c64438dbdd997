#pragma once

#include "cli/Refusable.h"
#include "fetch/FetchRequest.h"

#include <string_view>
#include <vector>

namespace orbivane::cli {

// The checksum list that a user's own archive is taken to publish in each
// week folder: mirrors copy CDDIS's lists.
inline constexpr std::string_view MirrorChecksumList = "SHA512SUMS";

// Takes --archive's value, any text: names of the archive table and roots
// of a user's own archive ("https://...", "http://...", "ftp://..."),
// separated by commas. Returns the archives in the order given, a root
// ending in "/" (added when missing) and named by itself, or the refusal
// of the first item that is empty, a name that no archive has, a root
// with nothing after its scheme or with a blank or a control character,
// or an item given twice.
Refusable<std::vector<fetch::Archive>> ReadArchiveList(std::string_view list);

// Takes whether the user's netrc holds an Earthdata login. Returns the
// archives that --fetch tries without --archive: the open ones, bkg (over
// HTTPS, its certificate verified), then ign and esa (FTP), then cddis
// when the login is there.
std::vector<fetch::Archive> DefaultArchives(bool earthdataLogin);

}  // namespace orbivane::cli
