#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orbivane::cli {

// The most characters of an argument that a message shows.
inline constexpr std::size_t LongestShownArgument = 80;

// Takes any bytes as given on the command line or read from a line of
// input. Returns them as a message may show them on a terminal: valid
// UTF-8 as it stands, but each control character (C0, DEL and C1) as a C
// escape ("\e", "\n", "\x07", "\u009b"), each character that reorders or
// hides text (as IsTextReorderingCodePoint tells) as "\u202e", each byte
// that is not part of valid UTF-8 as "\xHH" and a backslash as "\\"; after
// LongestShownArgument characters (or longest) the rest is left out and
// "…" marks the cut.
std::string ShownArgument(std::string_view argument, std::size_t longest = LongestShownArgument);

// The most characters of a path that a message shows: all of any real one.
inline constexpr std::size_t LongestShownPath = 4096;

}  // namespace orbivane::cli
