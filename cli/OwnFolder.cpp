#include "cli/OwnFolder.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr const char* OwnFile = "/proc/self/exe";

}  // namespace

std::string OwnFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink(OwnFile, path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return ".";
    }
    const std::string_view file(path.data(), static_cast<std::size_t>(length));
    return std::string(file.substr(0, file.rfind('/')));
}

}  // namespace orbivane::cli
