#include "runtime/ConversionError.h"
#include "runtime/IntegerToText.h"
#include "runtime/NumberToText.h"
#include "runtime/TextToInteger.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orbivane {
namespace {

using namespace std::string_literals;

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::size_t LongTextCharacters = 10000;

std::string Repeated(char character, std::size_t count) {
    return std::string(count, character);
}

// ---- Text to integer -------------------------------------------------------

struct ValidText {
    std::string Text;
    std::int32_t Expected;
};

TEST(TextToInteger, AcceptsEveryValidForm) {
    const std::vector<ValidText> cases = {
        // Decimal, signs and leading spaces.
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"15", 15},
        {" 15", 15},
        {"   -15", -15},
        {" +7", 7},
        {"06", 6},
        {"0001980", 1980},
        // The 32-bit bounds.
        {"2147483647", Int32Max},
        {"+2147483647", Int32Max},
        {"-2147483647", -Int32Max},
        {"-2147483648", Int32Min},
        {"000000000000002147483647", Int32Max},
        {"-0000000000002147483648", Int32Min},
        // Every hexadecimal prefix, both letter cases.
        {"$1A", 26},
        {"$1a", 26},
        {"x1A", 26},
        {"X1a", 26},
        {"0x1A", 26},
        {"0X1a", 26},
        {"$0", 0},
        {"-$1", -1},
        {"+0x10", 16},
        {" -x10", -16},
        {"$AbCdEf09", -1412567287},
        // Eight significant digits, read as two's complement and negated
        // modulo 2^32.
        {"$7FFFFFFF", Int32Max},
        {"$80000000", Int32Min},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", Int32Min},
        {"-$7FFFFFFF", -Int32Max},
        // Leading zeros are not significant.
        {"$000000001", 1},
        {"0x00000000FFFFFFFF", -1},
        // Long texts.
        {Repeated(' ', LongTextCharacters) + "1", 1},
        {Repeated('0', LongTextCharacters) + "7", 7},
        {"-" + Repeated('0', LongTextCharacters) + "2147483648", Int32Min},
        {"$" + Repeated('0', LongTextCharacters) + "FFFFFFFF", -1},
    };
    for (const ValidText& valid : cases) {
        SCOPED_TRACE("text: '" + valid.Text.substr(0, 40) + "'");
        EXPECT_EQ(TextToInteger(valid.Text), valid.Expected);
    }
}

// what() is read as a C string, as the error report reads it; a NUL of the
// text shows as the symbol for null so that the message stays whole. None
// of these texts can reorder the message, so none stands in an isolate.
void ExpectRefused(const std::string& text) {
    std::string shown;
    for (const char character : text) {
        shown += character == '\0' ? std::string("\u2400") : std::string(1, character);
    }
    const std::string expected = "'" + shown + "' is not a valid integer value";
    try {
        TextToInteger(text);
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
}

TEST(TextToInteger, RefusesEveryInvalidFormWithTheWholeText) {
    // clang-format off
    const std::vector<std::string> cases = {
        // Nothing to read.
        "", " ", "   ",
        // Signs.
        "+", "-", " -", "- 1", "+ 1", "--1", "++1", "+-1", "-+1",
        // Blanks other than a leading space.
        "\t1", "\n1", "\u00A01", "1 ", "15 ", " 15 ", "1 2", "1\t",
        // Fractions, exponents and other trailing characters.
        "1.5", "1,5", "1.", ".5", "1e3", "1E3", "12a", "abc", "15%",
        // Digits from other scripts.
        "\xEF\xBC\x91", "\xD9\xA1",
        // Accented bytes, carried into the message unchanged, and NUL bytes.
        "1\xC3\xA9", "\xC3\xA9", "1\0"s, "\0" "1"s, "1\0" "2"s,
        // Decimal beyond 32 bits.
        "2147483648", "+2147483648", "-2147483649", "4294967296", "4294967295",
        "99999999999999999999999",
        // Hexadecimal prefix without digits, or with something else.
        "$", "x", "X", "0x", "0X", "-$", " +0x", "$ 1", "0x 1", "$-1", "$+1",
        "$$1", "0xx1", "x$1", "$G", "0x1G", "$1 ", "00x1", "0b1", "$1.0",
        // Nine significant hexadecimal digits.
        "$100000000", "0x1FFFFFFFF", "-$100000000", "$FFFFFFFF0",
        // Long texts.
        Repeated(' ', LongTextCharacters), Repeated('1', LongTextCharacters),
        Repeated('0', LongTextCharacters) + " ",
        "$" + Repeated('F', LongTextCharacters),
    };
    // clang-format on
    for (const std::string& text : cases) {
        SCOPED_TRACE("text: '" + text.substr(0, 40) + "'");
        ExpectRefused(text);
    }
}

// A text that could reorder the message stands in an isolate of its own:
// a right-to-left letter or a directional formatting character puts it
// there; an unterminated right-to-left override ends with it, and where the
// text pops isolates it never opened or leaves its own open, the message
// balances them so that its own isolate closes right after the text. Any
// other text, Arabic digits and broken UTF-8 among them, stands bare.
TEST(TextToInteger, TheRefusedTextsDirectionalMarksCannotReorderTheMessage) {
    struct Case {
        std::string Text;
        std::string Expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"12a", "'12a' is not a valid integer value"},
        {"\u00E7\u00E3o", "'\u00E7\u00E3o' is not a valid integer value"},
        {"\u0661\u0662", "'\u0661\u0662' is not a valid integer value"},
        {"\U0001F600", "'\U0001F600' is not a valid integer value"},
        {"\xE2\x80", "'\xE2\x80' is not a valid integer value"},
        {"\xE2\x80\x41\xAE", "'\xE2\x80\x41\xAE' is not a valid integer value"},
        {"1\u05D0", "'\u20681\u05D0\u2069' is not a valid integer value"},
        {"\u0627", "'\u2068\u0627\u2069' is not a valid integer value"},
        {"\xD7\x90\xFF", "'\u2068\xD7\x90\xFF\u2069' is not a valid integer value"},
        {"\u200E1", "'\u2068\u200E1\u2069' is not a valid integer value"},
        {"\u200F1", "'\u2068\u200F1\u2069' is not a valid integer value"},
        {"1\u061C", "'\u20681\u061C\u2069' is not a valid integer value"},
        {"\u202A1", "'\u2068\u202A1\u2069' is not a valid integer value"},
        {"\u202C", "'\u2068\u202C\u2069' is not a valid integer value"},
        {"\u202D1", "'\u2068\u202D1\u2069' is not a valid integer value"},
        {"\u202E12a", "'\u2068\u202E12a\u2069' is not a valid integer value"},
        {"\u2069\u202E12a", "'\u2068\u2068\u2069\u202E12a\u2069' is not a valid integer value"},
        {"\u2067\u05D0\u2066x", "'\u2068\u2067\u05D0\u2066x\u2069\u2069\u2069' is not a valid integer value"},
        {"\u2068a\u2069\u2069\u2067b", "'\u2068\u2068\u2068a\u2069\u2069\u2067b\u2069\u2069' is not a valid integer value"},
    };
    // clang-format on
    for (const Case& refused : cases) {
        SCOPED_TRACE("text: '" + refused.Text + "'");
        try {
            TextToInteger(refused.Text);
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), refused.Expected);
        }
    }
}

// ---- Integer to text -------------------------------------------------------

TEST(IntegerToText, WritesPlainDecimalDigits) {
    // clang-format off
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"},       {1, "1"},         {-1, "-1"},
        {9, "9"},       {10, "10"},       {1980, "1980"},
        {-15, "-15"},   {1000000, "1000000"},
        {Int32Max, "2147483647"},         {Int32Min, "-2147483648"},
    };
    // clang-format on
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(IntegerToText(value), expected);
    }
}

TEST(IntegerToText, ReadsBackAsTheSameValue) {
    constexpr std::int64_t Step = std::int64_t{65537} * 3;
    for (std::int64_t value = Int32Min; value <= Int32Max; value += Step) {
        const auto integer = static_cast<std::int32_t>(value);
        ASSERT_EQ(TextToInteger(IntegerToText(integer)), integer);
    }
    EXPECT_EQ(TextToInteger(IntegerToText(Int32Max)), Int32Max);
}

// ---- Number to text --------------------------------------------------------

struct NumberCase {
    long double Value;
    std::string Expected;
};

void ExpectNumberTexts(const std::vector<NumberCase>& cases) {
    for (const NumberCase& number : cases) {
        EXPECT_EQ(NumberToText(number.Value), number.Expected) << "value " << static_cast<double>(number.Value);
    }
}

// The tests run in the "C" locale unless a fixture selects another.
TEST(NumberToText, WholeNumbersUpToFifteenDigitsArePlainDigits) {
    ExpectNumberTexts({
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {604799.0L, "604799"},
        {2444245.0L, "2444245"},
        {-2444245.0L, "-2444245"},
        {784370123476.0L, "784370123476"},
        {112052525604.0L, "112052525604"},
        {100000000000000.0L, "100000000000000"},
        {999999999999999.0L, "999999999999999"},
        {-999999999999999.0L, "-999999999999999"},
    });
}

TEST(NumberToText, SixteenDigitsBeforeThePointTakeAnExponent) {
    ExpectNumberTexts({
        {1e15L, "1E15"},
        {-1e15L, "-1E15"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {1.5e20L, "1.5E20"},
        // Rounding carries into a sixteenth digit.
        {999999999999999.5L, "1E15"},
        {1.7976931348623157e308L, "1.79769313486232E308"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
    });
}

TEST(NumberToText, FractionsArePlainDownToOneTenThousandth) {
    ExpectNumberTexts({
        {0.5L, "0.5"},
        {-1.5L, "-1.5"},
        {0.1L, "0.1"},
        {1.0L / 3.0L, "0.333333333333333"},
        {2.0L / 3.0L, "0.666666666666667"},
        {1.0000000000001L, "1.0000000000001"},
        {12345678901234.5L, "12345678901234.5"},
        {0.00012345L, "0.00012345"},
        {0.0001L, "0.0001"},
        {-0.0001L, "-0.0001"},
        // Below 0.0001 only until rounding lifts it there.
        {0.000099999999999999999L, "0.0001"},
    });
}

TEST(NumberToText, TinyValuesTakeANegativeExponent) {
    ExpectNumberTexts({
        {0.00001L, "1E-5"},
        {-0.00001L, "-1E-5"},
        {0.0000999999999999L, "9.99999999999E-5"},
        {1.23456789012345678e-5L, "1.23456789012346E-5"},
        {4.9406564584124654e-324L, "4.94065645841247E-324"},
        {std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
    });
}

TEST(NumberToText, RoundsToNearestAtTheFifteenthDigit) {
    ExpectNumberTexts({
        {0.1L + 0.2L, "0.3"},
        {static_cast<long double>(0.1 + 0.2), "0.3"},
        {123456789012345.4L, "123456789012345"},
        {123456789012345.6L, "123456789012346"},
        {-123456789012345.6L, "-123456789012346"},
        {1.0000000000000049L, "1"},
        {1.0000000000000051L, "1.00000000000001"},
        // An exact half goes to the even digit.
        {123456789012344.5L, "123456789012344"},
        {123456789012345.5L, "123456789012346"},
        // The long double's digits beyond a double's count.
        {1.0L + 1e-17L, "1"},
    });
}

TEST(NumberToText, SpecialValues) {
    ExpectNumberTexts({
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
    });
}

// ---- Decimal separator of the locale ---------------------------------------

struct LocaleSeparator {
    const char* Locale;
    std::string Separator;
};

class NumberToTextInLocale : public ::testing::TestWithParam<LocaleSeparator> {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        if (std::setlocale(LC_NUMERIC, GetParam().Locale) == nullptr) {
            GTEST_SKIP() << "locale " << GetParam().Locale << " is not installed";
        }
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(NumberToTextInLocale, UsesTheSeparatorOnlyForAFraction) {
    const std::string& separator = GetParam().Separator;
    ExpectNumberTexts({
        {1.5L, "1" + separator + "5"},
        {-0.0001L, "-0" + separator + "0001"},
        {1.5e20L, "1" + separator + "5E20"},
        {1.23456789012345678e-5L, "1" + separator + "23456789012346E-5"},
        {2444245.0L, "2444245"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
    });
    EXPECT_EQ(IntegerToText(-2147483647 - 1), "-2147483648");
    EXPECT_THROW(TextToInteger("1" + separator + "5"), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberToTextInLocale,
                         ::testing::Values(LocaleSeparator{"de_DE.UTF-8", ","}, LocaleSeparator{"pt_BR.UTF-8", ","},
                                           LocaleSeparator{"ps_AF.UTF-8", "\xD9\xAB"}),
                         [](const ::testing::TestParamInfo<LocaleSeparator>& info) {
                             return std::string(info.param.Locale).substr(0, 5);
                         });

}  // namespace
}  // namespace orbivane
