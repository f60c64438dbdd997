#pragma once

#include "cli/Arguments.h"
#include "cli/Cli.h"
#include "cli/Streams.h"
#include "cli/WantedFiles.h"

#include <cstdint>

namespace orbivane::cli {

// Takes a request with --fetch, the environment, the files that its
// listings name, where the records go, and the present (seconds from
// 1980-01-06 00:00:00 UTC on the clock of the day). Fetches the files into
// the request's folder from its archives (without --archive,
// DefaultArchives, cddis among them when the user's netrc holds an
// Earthdata login) through the environment's fetch function, or else the
// module that it names or the installed one, loaded only when there is a
// file to fetch. Writes a record for each file in the files' order, each
// as soon as it and all before it are settled (a CSV header first), and on
// standard error, when it is a terminal and without --quiet, one progress
// line redrawn in place and cleared at the end. Returns ExitSuccess when
// every file is in place and verified, ExitPartial when some are not yet
// published or on no archive and none failed, and ExitFailure, with one
// sentence said, when one failed, the module cannot be loaded, the run
// cannot start, or standard output cannot be written; after a failure
// with cddis among the archives and no Earthdata login in the netrc, one
// sentence says how to write one.
int RunFetch(const Request& request, const Environment& environment, const WantedFiles& wanted, BufferedOutput& out,
             std::int64_t present);

}  // namespace orbivane::cli
