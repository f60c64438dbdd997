#pragma once

#include <string_view>

namespace orbivane {

// Whether text (UTF-8; any bytes) holds a character that can change the
// order in which a left-to-right line shows the text around it: a
// right-to-left letter (bidirectional class R or AL), a directional
// embedding, override, pop or isolate (LRE, RLE, PDF, LRO, RLO, LRI, RLI,
// FSI, PDI), or a directional mark (LRM, RLM, ALM). Bytes that are not
// UTF-8 count as no character.
bool CanReorderItsSurroundings(std::string_view text);

}  // namespace orbivane
