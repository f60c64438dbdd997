#pragma once

#include "core/IsoCalendar.h"
#include "core/WeekText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orbivane::cli {

// A text put together at compile time, so that a message or the help can
// state a bound of the calendar from its constant instead of a copy of its
// digits. It reads as a string_view of its first Size characters.
template <std::size_t Capacity>
struct ConstantText {
    std::array<char, Capacity> Characters{};
    std::size_t Size = 0;

    constexpr operator std::string_view() const {
        return {Characters.data(), Size};
    }
};

namespace detail {

template <typename Piece>
struct PieceCapacity;

template <std::size_t Size>
struct PieceCapacity<char[Size]> {
    static constexpr std::size_t Value = Size - 1;  // a literal, without its closing NUL
};

template <std::size_t Capacity>
struct PieceCapacity<ConstantText<Capacity>> {
    static constexpr std::size_t Value = Capacity;
};

template <std::size_t Size>
constexpr std::string_view PieceText(const char (&literal)[Size]) {
    return {literal, Size - 1};
}

template <std::size_t Capacity>
constexpr std::string_view PieceText(const ConstantText<Capacity>& text) {
    return text;
}

}  // namespace detail

// Takes string literals and constant texts. Returns them joined, in order.
template <typename... Pieces>
constexpr auto JoinText(const Pieces&... pieces) {
    ConstantText<(detail::PieceCapacity<Pieces>::Value + ...)> joined;
    for (const std::string_view piece : {detail::PieceText(pieces)...}) {
        for (const char character : piece) {
            joined.Characters[joined.Size++] = character;
        }
    }
    return joined;
}

// Takes a whole value from 0 to the largest 64-bit integer and a minimum
// width from 1 to LargestDecimalDigits. Returns the value's decimal digits,
// zero-padded on the left to the width: ZeroPaddedDigits at compile time.
constexpr ConstantText<LargestDecimalDigits> DecimalText(std::int64_t value, std::size_t minimumDigits = 1) {
    constexpr std::int64_t Ten = 10;
    ConstantText<LargestDecimalDigits> text;
    for (std::int64_t rest = value; rest > 0 || text.Size < minimumDigits; rest /= Ten) {
        text.Characters[text.Size++] = static_cast<char>('0' + rest % Ten);
    }
    std::reverse(text.Characters.begin(), text.Characters.begin() + static_cast<std::ptrdiff_t>(text.Size));
    return text;
}

// Takes a date with a year 0 and up. Returns it as AppendDate writes it in
// DateStyle::Iso: "1980-01-06".
constexpr auto IsoDateText(const iso::IsoDate& date) {
    return JoinText(DecimalText(date.Year, MinimumYearDigits), "-", DecimalText(date.Month, CalendarPartDigits), "-",
                    DecimalText(date.Day, CalendarPartDigits));
}

// Takes a date with a year 0 and up. Returns its month as orbivane-cli
// reads one, "1980-01".
constexpr auto IsoMonthText(const iso::IsoDate& date) {
    return JoinText(DecimalText(date.Year, MinimumYearDigits), "-", DecimalText(date.Month, CalendarPartDigits));
}

}  // namespace orbivane::cli
