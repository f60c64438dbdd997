#pragma once

#include <stdexcept>
#include <string_view>

namespace orbivane {

// Raised when a text is not a 32-bit integer. what() is "'" followed by the
// whole text as given (any bytes, no trimming) and "' is not a valid integer
// value", with no full stop: the error report that shows it adds one. A NUL
// byte in the text appears as the symbol for null (U+2400), since what() is
// read as a C string and would otherwise end at it. Where the text holds a
// character that could reorder the rest of the message (a right-to-left
// letter or a directional formatting character: CanReorderItsSurroundings),
// it stands inside the quotes between Unicode's first-strong isolate and
// pop-directional isolate (U+2068, U+2069); where it opens or closes
// isolates itself, more of them balance it. Any other text stands in the
// quotes as it is.
class ConversionError : public std::runtime_error {
public:
    // Takes the refused text, of any length and content.
    explicit ConversionError(std::string_view text);
};

}  // namespace orbivane
