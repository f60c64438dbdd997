#include "formats/FileSpan.h"

namespace {

constexpr orbivane::formats::SpanEntry Entry{&orbivane::formats::ReadFileSpan};

}  // namespace

extern "C" __attribute__((visibility("default"))) const orbivane::formats::SpanEntry* orbivane_span_entry() {
    return &Entry;
}
