#pragma once

#include "cli/Refusable.h"
#include "fetch/FetchModule.h"
#include "fetch/FetchRequest.h"
#include "formats/FileSpan.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orbivane::cli {

// What fetches the files: fetch::FetchFiles as the module exports it, or a
// function of a test's own.
using FetchFunction = std::function<std::optional<std::string>(
    std::span<const fetch::WantedFile> files, const fetch::FetchSettings& settings, fetch::FetchObserver& observer)>;

// What reads a file's span: formats::ReadFileSpan as the module exports
// it, or a function of a test's own.
using SpanFunction = std::function<std::variant<formats::FileSpan, formats::SpanRefusal>(
    const std::string& path, const utc::LeapSecondList* list)>;

// A module of the package: its file, the C symbol of the function that
// returns its entry, and what it does, as its refusal names it.
struct PackageModule {
    const char* File;
    const char* EntrySymbol;
    std::string_view Purpose;
};

inline constexpr PackageModule FetchPackageModule{fetch::FetchModuleFile, fetch::FetchEntryName, "de download"};
inline constexpr PackageModule FormatsPackageModule{formats::SpanModuleFile, formats::SpanEntryName,
                                                    "de leitura de arquivos"};

// Returns the module's path as installed beside this process's own file
// (/proc/self/exe): in the package's private folder of libraries,
// ../lib/.../orbivane/ from the folder of orbivane-cli, or else in that
// folder itself, as in the build tree. When neither holds it, the
// installed path, which the load then finds missing.
std::string InstalledModule(const PackageModule& module);

// Takes the module's path, or empty for the installed one. Loads it (its
// libraries resolved at once, its symbols kept to itself) and calls its
// entry. Returns its fetch or span function; the module stays loaded for
// the rest of the process. Otherwise, a refusal of the machine that says
// in one sentence why it could not be loaded.
Refusable<FetchFunction> LoadFetchModule(const std::string& path);
Refusable<SpanFunction> LoadFormatsModule(const std::string& path);

}  // namespace orbivane::cli
