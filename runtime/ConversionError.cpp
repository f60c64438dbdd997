#include "runtime/ConversionError.h"

#include "runtime/DirectionalText.h"
#include "runtime/TextFormConstants.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace orbivane {
namespace {

// The isolates that the text leaves open at its end, and the pops in it
// that match no isolate of its own. Isolates pair by the text alone, at any
// depth, so counting them is enough.
struct IsolateBalance {
    std::size_t Open = 0;
    std::size_t UnmatchedPops = 0;
};

IsolateBalance BalanceOf(std::string_view text) {
    IsolateBalance balance;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::string_view rest = text.substr(index);
        if (rest.starts_with(constants::PopDirectionalIsolate)) {
            if (balance.Open > 0) {
                --balance.Open;
            } else {
                ++balance.UnmatchedPops;
            }
        } else if (std::ranges::any_of(constants::IsolateInitiators,
                                       [&](std::string_view initiator) { return rest.starts_with(initiator); })) {
            ++balance.Open;
        }
    }
    return balance;
}

// A text that can reorder the message stands in an isolate of its own.
// Each pop of the text that matches nothing of its own closes an extra
// isolate opened for it, and each isolate that it leaves open is closed
// after it: the message's own isolate holds exactly the text. Any other
// text goes in bare, since screen readers speak and braille the isolates
// as characters.
std::string ConversionErrorMessage(std::string_view text) {
    const bool isolated = CanReorderItsSurroundings(text);
    const IsolateBalance balance = BalanceOf(text);
    const std::size_t opened = isolated ? balance.UnmatchedPops + 1 : 0;
    const std::size_t closed = isolated ? balance.Open + 1 : 0;
    std::string message(constants::ConversionErrorOpening);
    for (std::size_t count = 0; count < opened; ++count) {
        message.append(constants::FirstStrongIsolate);
    }
    for (const char character : text) {
        if (character == '\0') {
            message.append(constants::NullSymbol);
        } else {
            message.push_back(character);
        }
    }
    for (std::size_t count = 0; count < closed; ++count) {
        message.append(constants::PopDirectionalIsolate);
    }
    message.append(constants::ConversionErrorClosing);
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(ConversionErrorMessage(text)) {}

}  // namespace orbivane
