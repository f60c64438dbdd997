#include "cli/ModuleLoad.h"

#include "cli/OwnFolder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

namespace orbivane::cli {
namespace {

// Where the modules lie from the folder of orbivane-cli: installed, then
// in the build tree.
constexpr std::array<std::string_view, 2> ModuleFolders{"/" ORBIVANE_MODULE_FOLDER "/", "/"};
constexpr std::string_view NotLoaded = "não foi possível carregar o módulo ";

Refusal NotLoadedRefusal(const PackageModule& module, const std::string& path, std::string_view why) {
    return Refusal{std::string(NotLoaded) + std::string(module.Purpose) + " " + path + ": " + std::string(why), true};
}

// The entry that the module's entry function returns, or null. RTLD_NOW:
// a library that the module lacks is found missing here, not half-way
// through a run; RTLD_LOCAL: its symbols meet no one else's. A module
// without its entry is closed again.
template <typename Entry>
Refusable<const Entry*> LoadEntry(const PackageModule& module, const std::string& given) {
    const std::string path = given.empty() ? InstalledModule(module) : given;
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* const why = dlerror();
        return NotLoadedRefusal(module, path, why == nullptr ? "" : why);
    }
    using EntryFunction = const Entry* (*)();
    // The POSIX way from a symbol's address to a function's.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, module.EntrySymbol));
    const Entry* const found = entry == nullptr ? nullptr : entry();
    if (found == nullptr) {
        dlclose(handle);
        return NotLoadedRefusal(module, path, std::string("sem a entrada ") + module.EntrySymbol);
    }
    return found;
}

template <typename Function, typename Entry, typename Member>
Refusable<Function> LoadFunction(const PackageModule& module, const std::string& path, Member member) {
    const Refusable<const Entry*> entry = LoadEntry<Entry>(module, path);
    if (!entry) {
        return entry.Why();
    }
    if ((*entry)->*member == nullptr) {
        return NotLoadedRefusal(module, path, std::string("sem a entrada ") + module.EntrySymbol);
    }
    return Function((*entry)->*member);
}

}  // namespace

std::string InstalledModule(const PackageModule& module) {
    const std::string folder = OwnFolder();
    for (const std::string_view relative : ModuleFolders) {
        std::string path = folder + std::string(relative) + module.File;
        if (access(path.c_str(), F_OK) == 0) {
            return path;
        }
    }
    return folder + std::string(ModuleFolders.front()) + module.File;
}

Refusable<FetchFunction> LoadFetchModule(const std::string& path) {
    return LoadFunction<FetchFunction, fetch::FetchEntry>(FetchPackageModule, path, &fetch::FetchEntry::Fetch);
}

Refusable<SpanFunction> LoadFormatsModule(const std::string& path) {
    return LoadFunction<SpanFunction, formats::SpanEntry>(FormatsPackageModule, path, &formats::SpanEntry::Read);
}

}  // namespace orbivane::cli
