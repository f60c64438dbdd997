#pragma once

#include <string_view>

namespace orbivane::cli {

// Exit codes: success; standard output could not be written, or the
// leap-second list that a UTC value needs could not be read, or a fetch
// failed (the machine or the network); a refused or malformed argument or
// input; a fetch that brought what was published, but some files are not
// yet published or on no archive. Nothing is ever corrected.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitRefused = 2;
inline constexpr int ExitPartial = 3;

// The program's messages are in UTF-8 Portuguese like the window's, each
// written whole where it is said. Each is written after one of these
// prefixes, then the argument that it is about, shown safely.
inline constexpr std::string_view MessagePrefix = "orbivane-cli: ";
inline constexpr std::string_view WarningPrefix = "orbivane-cli: aviso: ";

// The options whose texts are keyword texts, named in their refusals.
inline constexpr std::string_view TemplateOption = "--template";
inline constexpr std::string_view PrintOption = "--print";

}  // namespace orbivane::cli
