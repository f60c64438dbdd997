#pragma once

#include "fetch/FetchRequest.h"

#include <optional>
#include <span>
#include <string>

namespace orbivane::fetch {

// Takes the wanted files and the settings. Brings each file into
// settings.Directory/Folder/Name from the first archive that gives a good
// one, verified (CheckProductFile), and tells observer of each as it is
// settled. Returns nothing when every file was settled (whatever its
// outcome), or, in Portuguese, why the run could not start (no transfer
// library, a folder that cannot be made).
std::optional<std::string> FetchFiles(std::span<const WantedFile> files, const FetchSettings& settings,
                                      FetchObserver& observer);

}  // namespace orbivane::fetch
