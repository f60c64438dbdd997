#pragma once

#include "gnss/LeapSeconds.h"
#include "web/core/TypedLine.h"

#include <string>

namespace orbivane::web {

// Takes the leap-second list built in, or null when it could not be read.
// Returns the tables that the page is made of, from the libraries' own, as
// one JSON object:
//   "labels"         [{"key", "label"}] the record's values in their order,
//                    with the Portuguese labels of the text format
//   "productLabels"  [{"key", "label"}] the IGS products
//   "scales"         the names of the time scales that --scale takes
//   "archives"       the names of the archives that --archive takes
//   "leapListExpiry" "YYYY-MM-DD", the day the list is valid until; null
//                    without a list
std::string PageFactsJson(const utc::LeapSecondList* list);

// Takes a typed line's reading. Returns it as a JSON object: "args" (an
// array of strings), "input" and "command"; or "error" alone.
std::string TypedLineJson(const TypedLine& line);

}  // namespace orbivane::web
