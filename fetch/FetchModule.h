#pragma once

#include "fetch/FetchRequest.h"

#include <optional>
#include <span>
#include <string>

namespace orbivane::fetch {

// The fetching code is a module of its own, loaded only by a run that
// fetches, so that no other run loads the transfer and decompression
// libraries. The module exports one C symbol, FetchEntryName, a function
// that returns the module's entry.
struct FetchEntry {
    std::optional<std::string> (*Fetch)(std::span<const WantedFile> files, const FetchSettings& settings,
                                        FetchObserver& observer);
};

inline constexpr const char* FetchEntryName = "orbivane_fetch_entry";

// The file name of the module.
inline constexpr const char* FetchModuleFile = "orbivane-fetch.so";

}  // namespace orbivane::fetch
