#pragma once

#include <string>
#include <utility>
#include <variant>

namespace orbivane::cli {

// Why a text of the command line or a line of input was not taken: the
// message, without the program's prefix, any argument in it shown safely.
// Most refusals are of the text (exit 2); a few are of the machine (exit
// 1): a leap-second list that a reading needs and that cannot be read, a
// system clock before GPS time.
struct Refusal {
    std::string Message;
    bool OfTheMachine = false;
};

// What a reader returns: the value it read, or the refusal that says why
// there is none. C++23's std::expected does this; GCC 12 has it only in
// C++23 mode. Both constructors are implicit, so that a reader returns
// either as it stands.
template <typename Value>
class Refusable {
public:
    Refusable(Value value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Refusable(Refusal refusal) : outcome_(std::in_place_index<1>, std::move(refusal)) {}

    // Whether the value was read.
    explicit operator bool() const { return outcome_.index() == 0; }

    // The value; only when it was read.
    const Value& operator*() const { return std::get<0>(outcome_); }
    const Value* operator->() const { return &std::get<0>(outcome_); }

    // The refusal; only when the value was not read.
    const Refusal& Why() const { return std::get<1>(outcome_); }

private:
    std::variant<Value, Refusal> outcome_;
};

}  // namespace orbivane::cli
