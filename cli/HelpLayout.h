#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::cli {

// The width of the help's lines, in terminal columns.
inline constexpr std::size_t HelpLineColumns = 76;

// Takes words separated by single spaces (UTF-8, each character one
// column), the column at which out's current line stands and at which each
// further line starts, and the widest a line may be. Appends the words,
// as many to a line as fit, each further line indented to that column, and
// a final line break.
void AppendWrapped(std::string& out, std::string_view words, std::size_t indentColumns,
                   std::size_t lineColumns = HelpLineColumns);

// Takes items and the word before the last one ("ou"), or an empty word.
// Returns them as a sentence lists them: "bkg, cddis, esa ou ign"; with
// no word, "a, b, c".
std::string JoinedList(std::span<const std::string> items, std::string_view lastJoin);

// Return the names of the time scales ("gps, utc, ... ou qzss") and of the
// data centres ("bkg, cddis, esa ou ign") from their tables, as the help
// and the refusals of an unknown name list them.
std::string ScaleNamesListed();
std::string ArchiveNamesListed();

}  // namespace orbivane::cli
