#pragma once

#include "cli/Arguments.h"

#include <string>
#include <string_view>

namespace orbivane::cli {

// Takes JSON or CSV and any text (a path, a reason, a name read from a
// file). Returns it as a value of that format: in JSON a string's content,
// its quotes, backslashes and control characters escaped and bytes that
// are not UTF-8 as U+FFFD; in CSV the field as RFC 4180 writes it, between
// quotes, its quotes doubled, when it holds a comma, a quote or a line
// break.
std::string EscapedField(OutputFormat format, std::string_view text);

}  // namespace orbivane::cli
