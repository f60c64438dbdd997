#pragma once

#include <stdexcept>
#include <string_view>

namespace orbivane {

// Raised when a text is not a 32-bit integer. what() is "'" followed by the
// whole text exactly as given (any bytes, no trimming) and "' is not a valid
// integer value", with no full stop: the error report that shows it adds one.
// As what() is a C string, a reader that stops at the first NUL sees the
// message only up to a NUL byte inside the text.
class ConversionError : public std::runtime_error {
public:
    // Takes the refused text, of any length and content.
    explicit ConversionError(std::string_view text);
};

}  // namespace orbivane
