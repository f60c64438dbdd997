#include "runtime/IntegerToText.h"

#include "runtime/TextFormConstants.h"

#include <array>
#include <charconv>

namespace orbivane {

std::string IntegerToText(std::int32_t value) {
    std::array<char, constants::MaxIntegerTextCharacters> buffer{};
    // to_chars is locale-free and handles the most negative value itself.
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

}  // namespace orbivane
