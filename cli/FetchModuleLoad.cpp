#include "cli/FetchModuleLoad.h"

#include "cli/OwnFolder.h"
#include "fetch/FetchModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace orbivane::cli {
namespace {

// Where the module lies from the folder of orbivane-cli: installed, then
// in the build tree.
constexpr std::array<std::string_view, 2> FetchModuleFolders{"/" ORBIVANE_FETCH_MODULE_FOLDER "/", "/"};
constexpr std::string_view NotLoaded = "não foi possível carregar o módulo de download ";

using EntryFunction = const fetch::FetchEntry* (*)();

}  // namespace

std::string InstalledFetchModule() {
    const std::string folder = OwnFolder();
    for (const std::string_view relative : FetchModuleFolders) {
        std::string path = folder + std::string(relative) + fetch::FetchModuleFile;
        if (access(path.c_str(), F_OK) == 0) {
            return path;
        }
    }
    return folder + std::string(FetchModuleFolders.front()) + fetch::FetchModuleFile;
}

// RTLD_NOW: a library that the module lacks is found missing here, not
// half-way through a run; RTLD_LOCAL: its symbols meet no one else's.
Refusable<FetchFunction> LoadFetchModule(const std::string& path) {
    void* const module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* const why = dlerror();
        return Refusal{std::string(NotLoaded) + path + ": " + (why == nullptr ? "" : why), true};
    }
    // The POSIX way from a symbol's address to a function's.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto entry = reinterpret_cast<EntryFunction>(dlsym(module, fetch::FetchEntryName));
    const fetch::FetchEntry* const found = entry == nullptr ? nullptr : entry();
    if (found == nullptr || found->Fetch == nullptr) {
        dlclose(module);
        return Refusal{std::string(NotLoaded) + path + ": sem a entrada " + fetch::FetchEntryName, true};
    }
    return FetchFunction(found->Fetch);
}

}  // namespace orbivane::cli
