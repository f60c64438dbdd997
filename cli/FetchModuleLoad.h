#pragma once

#include "cli/Refusable.h"
#include "fetch/FetchRequest.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace orbivane::cli {

// What fetches the files: fetch::FetchFiles as the module exports it, or a
// function of a test's own.
using FetchFunction = std::function<std::optional<std::string>(
    std::span<const fetch::WantedFile> files, const fetch::FetchSettings& settings, fetch::FetchObserver& observer)>;

// Returns the fetching module as installed beside this process's own file
// (/proc/self/exe): in the package's private folder of libraries,
// ../lib/.../orbivane/ from the folder of orbivane-cli, or else in that
// folder itself, as in the build tree. When neither holds it, the
// installed path, which the load then finds missing.
std::string InstalledFetchModule();

// Takes the module's path. Loads it (its libraries resolved at once, its
// symbols kept to itself) and finds its entry. Returns its fetch function;
// the module stays loaded for the rest of the process. Otherwise, a
// refusal of the machine that says in one sentence why it could not be
// loaded.
Refusable<FetchFunction> LoadFetchModule(const std::string& path);

}  // namespace orbivane::cli
