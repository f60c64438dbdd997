#include "runtime/ConversionError.h"

#include "runtime/TextFormConstants.h"

#include <string>

namespace orbivane {
namespace {

std::string ConversionErrorMessage(std::string_view text) {
    std::string message;
    message.reserve(constants::ConversionErrorOpening.size() + text.size() + constants::ConversionErrorClosing.size());
    message.append(constants::ConversionErrorOpening);
    for (const char character : text) {
        if (character == '\0') {
            message.append(constants::NullSymbol);
        } else {
            message.push_back(character);
        }
    }
    message.append(constants::ConversionErrorClosing);
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(ConversionErrorMessage(text)) {}

}  // namespace orbivane
