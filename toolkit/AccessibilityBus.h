#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace orbivane::toolkit {

// How long the buses that accessibility rests on have, together, to answer
// at start.
inline constexpr std::chrono::milliseconds AccessibilityBusPatience{1500};

// The one line (no line break) that tells that the window opens without
// accessibility because its bus did not answer. programName names the
// program; control characters in it are shown as "?".
std::string SilentAccessibilityBusMessage(std::string_view programName);

// For a program with a window, before its application object is built:
// makes sure that a stopped accessibility bus (or a stopped launcher of
// it on the session bus) cannot hold the window back. The bus that Qt
// would connect to, the one AT_SPI_BUS_ADDRESS names, or else the one
// that org.a11y.Bus on the session bus gives, is asked to answer within
// AccessibilityBusPatience; where it (or the session bus, or the launcher)
// is silent, AT_SPI_BUS_ADDRESS is set to a bus that refuses at once, so
// that Qt opens the window without accessibility, and
// SilentAccessibilityBusMessage goes to standard error. Where no one
// offers an accessibility bus, or it answers, the environment is left as
// it is. executablePath: the program's path, for its name; may be nullptr
// or empty.
void KeepAccessibilityBusFromHolding(const char* executablePath);

}  // namespace orbivane::toolkit
