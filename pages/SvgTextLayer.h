#pragma once

#include "pages/PageCanvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbivane::pages {

// Takes an SVG as cairo writes it, whose user unit is the point, the
// page's title and the texts placed on it. Returns the SVG with a <title>
// as the first element of its root, for the programs that name or read a
// picture, and before its end a group of the texts as invisible <text>
// elements at the places where their glyphs are drawn, in the page's face
// or the faces that share its metrics: searchable and selectable, as a
// PDF's text is.
std::string WithTextLayer(std::string_view svg, std::string_view title, const std::vector<PlacedText>& placed);

}  // namespace orbivane::pages
