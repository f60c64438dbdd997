/*
 * Exports one constant table with static lifetime, so the pointer handed out is never to be freed.
 */
#include "fetch/FetchFiles.h"
#include "fetch/FetchModule.h"

namespace {

constexpr orbivane::fetch::FetchEntry Entry{&orbivane::fetch::FetchFiles};

}  // namespace

extern "C" __attribute__((visibility("default"))) const orbivane::fetch::FetchEntry* orbivane_fetch_entry() {
    return &Entry;
}
