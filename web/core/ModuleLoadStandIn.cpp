// The browser's stand-in for cli/ModuleLoad.cpp: a page loads no modules,
// so a run that fetches or reads files is refused as orbivane-cli refuses
// one whose module could not be loaded.

#include "cli/ModuleLoad.h"

#include "cli/SystemErrorText.h"

#include <cerrno>

namespace orbivane::cli {
namespace {

Refusal NotLoaded(const PackageModule& module, const std::string& given) {
    const std::string path = given.empty() ? InstalledModule(module) : given;
    return Refusal{"não foi possível carregar o módulo " + std::string(module.Purpose) + " " + path + ": " +
                       SystemErrorText(ENOENT),
                   true};
}

}  // namespace

std::string InstalledModule(const PackageModule& module) {
    return module.File;
}

Refusable<FetchFunction> LoadFetchModule(const std::string& path) {
    return NotLoaded(FetchPackageModule, path);
}

Refusable<SpanFunction> LoadFormatsModule(const std::string& path) {
    return NotLoaded(FormatsPackageModule, path);
}

}  // namespace orbivane::cli
