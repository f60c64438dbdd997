#pragma once

#include <string>

namespace orbivane::cli {

// Returns the folder of this process's own file (/proc/self/exe), or "."
// when it cannot be read: where the programs and modules that orbivane-cli
// runs and loads are found from.
std::string OwnFolder();

}  // namespace orbivane::cli
