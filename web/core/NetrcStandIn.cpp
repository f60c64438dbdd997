// The browser's stand-in for fetch/Netrc.cpp's file reader: a page has no
// netrc file, and a run never fetches (ModuleLoadStandIn.cpp); its stream
// of files would bring the C++ streams and locales into the module for
// nothing.

#include "fetch/Netrc.h"

namespace orbivane::fetch {

bool NetrcFileNamesMachine(const std::string& /*path*/, std::string_view /*host*/) {
    return false;
}

}  // namespace orbivane::fetch
