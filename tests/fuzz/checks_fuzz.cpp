// Runs CheckDate and then CheckTime on arbitrary 32-bit values and arbitrary
// field texts, and holds the outcome against the rules written out again
// here: which messages appear, in which order, what is accepted, and what
// the fields show afterwards.
//
// Input layout: six little-endian 32-bit values (day, month, year, hour,
// minute, second; missing bytes read as 0), then the six field texts in the
// same order, separated by '\n' (the last takes the rest; missing ones are
// empty).

#include "checking/CheckConstants.h"
#include "checking/FieldAccess.h"
#include "checking/InputChecks.h"
#include "checking/InputField.h"
#include "checking/MessageSink.h"
#include "core/DateTimeInput.h"
#include "runtime/ConversionError.h"
#include "runtime/IntegerToText.h"
#include "runtime/TextToInteger.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orbivane::DateTimeInput;
using orbivane::InputField;

constexpr std::size_t FieldCount = 6;
// The six values take 24 bytes; the texts begin right after them.
constexpr std::size_t BytesPerValue = 4;
// A correct check shows at most two messages; far more means a loop that
// does not end.
constexpr std::size_t MaxMessagesPerRun = 8;

// The enumerator's number is the position in the arrays here, so the enumeration has to run from 0
// to 5 in the order day, month, year, hour, minute, second. Decode fills the texts by that
// position, and AnyWritten relies on the date and time fields lying side by side.
constexpr std::size_t Index(InputField field) {
    return static_cast<std::size_t>(field);
}

[[noreturn]] void Fail(const std::string& finding) {
    std::fprintf(stderr, "checks_fuzz: %s\n", finding.c_str());
    // Aborting is what makes the fuzzer report the input as a crash and keep it.
    std::abort();
}

// The finding is an ordinary argument, so its text is put together on each call, whether or not
// the condition holds.
void Expect(bool holds, const std::string& finding) {
    if (!holds) {
        Fail(finding);
    }
}

std::string Describe(const DateTimeInput& input) {
    return std::to_string(input.Day) + "/" + std::to_string(input.Month) + "/" + std::to_string(input.Year) + " " +
           std::to_string(input.Hour) + ":" + std::to_string(input.Minute) + ":" + std::to_string(input.Second);
}

bool SameDate(const DateTimeInput& left, const DateTimeInput& right) {
    return left.Day == right.Day && left.Month == right.Month && left.Year == right.Year;
}

bool SameTime(const DateTimeInput& left, const DateTimeInput& right) {
    return left.Hour == right.Hour && left.Minute == right.Minute && left.Second == right.Second;
}

// The calendar rules, restated apart from the checks.

// A year is leap when year / 4, done in floating point, leaves no positive
// fractional part: every fourth year, and every year of 0 or below.
bool IsLeapYear(std::int32_t year) {
    // 2023 / 4 leaves 0.75, so it is no leap year; 2100 / 4 leaves 0, so it is one here, unlike in
    // the Gregorian calendar. For -3 the remainder is -0.75, which is not positive, so the year
    // counts as leap.
    const double quarter = year / 4.0;
    return !(quarter - std::trunc(quarter) > 0.0);
}

bool DayAndMonthExist(std::int32_t day, std::int32_t month, std::int32_t year) {
    constexpr std::array<std::int32_t, 12> daysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index below, which keeps month - 1 within 0 to
    // 11 for arbitrary input.
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    const std::int32_t lastDay = month == 2 && IsLeapYear(year) ? 29 : daysInMonth[static_cast<std::size_t>(month - 1)];
    return day <= lastDay;
}

bool IsStartDay(const DateTimeInput& input) {
    return input.Day == 6 && input.Month == 1 && input.Year == 1980;
}

bool IsAcceptedDate(const DateTimeInput& input) {
    // 05/01/1980 is refused and 06/01/1980 accepted. Earlier years fall to the year test in the
    // return.
    const bool beforeStart = input.Year == 1980 && input.Month == 1 && input.Day < 6;
    return DayAndMonthExist(input.Day, input.Month, input.Year) && input.Year >= 1980 && !beforeStart;
}

bool IsAcceptedTime(const DateTimeInput& input) {
    const bool inRange = input.Hour >= 0 && input.Hour <= 23 && input.Minute >= 0 && input.Minute <= 59 &&
                         input.Second >= 0 && input.Second <= 59;
    // On the start day a second of 0 is refused at any hour, so 12:30:00 fails there as 00:00:00
    // does, while 00:00:01 passes. On other days 00:00:00 is acceptable.
    return inRange && !(IsStartDay(input) && input.Second == 0);
}

// Six fields that show text, as the window's edit fields do.
class FakeFields final : public orbivane::FieldAccess {
public:
    // Copies the texts, so that what the checks write leaves the typed ones intact for the later
    // comparison.
    explicit FakeFields(const std::array<std::string, FieldCount>& texts) : Texts(texts) {}

    std::int32_t ReadInteger(InputField field) override {
        // The checks only read back what their correction has just written.
        Expect(Written[Index(field)], "read field " + std::to_string(Index(field)) + " before writing it");
        return orbivane::TextToInteger(Texts[Index(field)]);
    }

    void WriteInteger(InputField field, std::int32_t value) override {
        Written[Index(field)] = true;
        Texts[Index(field)] = orbivane::IntegerToText(value);
    }

    // Forgets which fields were written, for the next check.
    void StartCheck() { Written = {}; }

    // Both ends are included, so Day to Year covers the three date fields.
    bool AnyWritten(std::size_t first, std::size_t last) const {
        for (std::size_t field = first; field <= last; ++field) {
            if (Written[field]) {
                return true;
            }
        }
        return false;
    }

    // Reads for the assertions, without ReadInteger's demand that the field was written first.
    std::int32_t ReadBack(InputField field) const { return orbivane::TextToInteger(Texts[Index(field)]); }

    // Public so that RecordingMessages can copy all six texts when a message opens.
    std::array<std::string, FieldCount> Texts;

private:
    std::array<bool, FieldCount> Written{};
};

// Records each message with what the fields showed while it was open.
class RecordingMessages final : public orbivane::MessageSink {
public:
    // FieldTexts is a copy, because the fields go on changing after the message closes.
    struct Shown {
        std::string Text;
        std::array<std::string, FieldCount> FieldTexts;
    };

    // Keeps a reference, so the fields have to outlive this object.
    explicit RecordingMessages(const FakeFields& fields) : fields_(fields) {}

    void Show(const std::string& text) override {
        // Tested before the message is stored: eight are accepted and a ninth ends the run, which
        // also stops a check that would loop for ever.
        Expect(All.size() < MaxMessagesPerRun,
               "more than " + std::to_string(MaxMessagesPerRun) + " messages: the check does not end");
        All.push_back({text, fields_.Texts});
    }

    // Starting at the number of messages already stored gives an empty list until another one is
    // shown.
    std::vector<std::string> TextsFrom(std::size_t first) const {
        std::vector<std::string> texts;
        for (std::size_t message = first; message < All.size(); ++message) {
            texts.push_back(All[message].Text);
        }
        return texts;
    }

    std::vector<Shown> All;

private:
    const FakeFields& fields_;
};

std::string Join(const std::vector<std::string>& texts) {
    std::string joined = "[";
    for (const std::string& text : texts) {
        // The opening bracket alone has length 1, so the comma is left out before the first text.
        // No texts give [].
        joined += (joined.size() > 1 ? ", \"" : "\"") + text + "\"";
    }
    return joined + "]";
}

// Values and texts come from separate parts of the input, so a field may show something other than
// its value in the record.
struct Case {
    DateTimeInput Typed{};
    std::array<std::string, FieldCount> Texts;
};

Case Decode(const std::uint8_t* data, std::size_t size) {
    Case decoded;
    std::array<std::uint32_t, FieldCount> bits{};
    for (std::size_t byte = 0; byte < FieldCount * BytesPerValue && byte < size; ++byte) {
        // The lowest byte comes first: BC 07 00 00 at offset 8 gives 0x07BC, 1980, as the year.
        // Widening to 32 unsigned bits before the shift keeps a high byte moved by 24 from
        // overflowing a signed int.
        bits[byte / BytesPerValue] |= std::uint32_t{data[byte]} << (8 * (byte % BytesPerValue));
    }
    // Conversion to a signed type is modulo 2^32.
    decoded.Typed = {static_cast<std::int32_t>(bits[0]), static_cast<std::int32_t>(bits[1]),
                     static_cast<std::int32_t>(bits[2]), static_cast<std::int32_t>(bits[3]),
                     static_cast<std::int32_t>(bits[4]), static_cast<std::int32_t>(bits[5])};

    std::string_view rest;
    // With 24 bytes or fewer the view stays empty, no pointer is moved past the data, and all six
    // texts are empty.
    if (size > FieldCount * BytesPerValue) {
        rest = std::string_view(reinterpret_cast<const char*>(data) + FieldCount * BytesPerValue,
                                size - FieldCount * BytesPerValue);
    }
    for (std::size_t field = 0; field < FieldCount && !rest.empty(); ++field) {
        // The sixth field does not look for a separator, so it may contain newlines itself.
        const std::size_t end = field + 1 < FieldCount ? rest.find('\n') : std::string_view::npos;
        decoded.Texts[field] = std::string(rest.substr(0, end));
        // Steps over the separator too. "6\n1\n1980" fills the first three texts and leaves the
        // others empty; two newlines in a row give an empty text between them.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return decoded;
}

// Compares the state after CheckDate with what was typed. The first three conditions hold for any
// input; after them an acceptable date must have left no trace, and a refused one must have gone
// through the full correction.
void CheckDatePhase(const Case& typed, const DateTimeInput& record, const FakeFields& fields,
                    const RecordingMessages& messages) {
    const std::string at = " (typed " + Describe(typed.Typed) + ", got " + Describe(record) + ")";
    namespace k = orbivane::checks;

    Expect(SameTime(record, typed.Typed), "CheckDate changed the time" + at);
    Expect(IsAcceptedDate(record), "CheckDate accepted a date that breaks the rules" + at);
    Expect(!fields.AnyWritten(Index(InputField::Hour), Index(InputField::Second)), "CheckDate wrote a time field" + at);

    const std::vector<std::string> shown = messages.TextsFrom(0);
    if (IsAcceptedDate(typed.Typed)) {
        Expect(SameDate(record, typed.Typed), "CheckDate changed an acceptable date" + at);
        Expect(shown.empty(), "CheckDate showed " + Join(shown) + " for an acceptable date" + at);
        Expect(!fields.AnyWritten(Index(InputField::Day), Index(InputField::Year)),
               "CheckDate wrote a field of an acceptable date" + at);
        return;
    }

    // Judged on the typed values, since the record already holds the corrected date by now.
    const bool dayMonthFails = !DayAndMonthExist(typed.Typed.Day, typed.Typed.Month, typed.Typed.Year);
    std::vector<std::string> expected;
    if (dayMonthFails) {
        expected.emplace_back(k::NonexistentDayMessage);
    }
    // Expected for any refused date, even when the year was fine: 31/4/2020 should show both
    // messages and end as 06/01/1980, not as a nearby day in 2020.
    expected.emplace_back(k::StartDateMessage);
    Expect(shown == expected, "CheckDate showed " + Join(shown) + ", expected " + Join(expected) + at);
    Expect(record.Day == 6 && record.Month == 1 && record.Year == 1980,
           "CheckDate corrected to another date than 06/01/1980" + at);
    Expect(fields.ReadBack(InputField::Day) == record.Day && fields.ReadBack(InputField::Month) == record.Month &&
               fields.ReadBack(InputField::Year) == record.Year,
           "the date fields do not read back as the corrected date" + at);

    // While the start-date message is open the user sees the interim day
    // and month, and the year as typed.
    const RecordingMessages::Shown& startDate = messages.All.back();
    // These texts were copied while the message was open, so they show the step between the two
    // corrections, which the final fields no longer reveal. The list is not empty here, because it
    // has just matched an expected list of at least one message.
    const std::string& dayText = startDate.FieldTexts[Index(InputField::Day)];
    const std::string& monthText = startDate.FieldTexts[Index(InputField::Month)];
    Expect(startDate.FieldTexts[Index(InputField::Year)] == typed.Texts[Index(InputField::Year)],
           "the year field changed before the start-date message closed" + at);
    // A nonexistent day sets day and month to 1 before the second message opens. If only the year
    // or the start date was the trouble, all three texts are still the typed ones.
    if (dayMonthFails) {
        Expect(dayText == "1" && monthText == "1",
               "day and month do not show 1 while the start-date message is open" + at);
    } else {
        Expect(dayText == typed.Texts[Index(InputField::Day)] && monthText == typed.Texts[Index(InputField::Month)],
               "day or month changed before the start-date message closed" + at);
    }
}

// The counterpart for CheckTime. Here before is the record as CheckDate left it, so a date that
// was just corrected to 06/01/1980 brings the start day's rule into play: 31/4/2020 12:30:00 is
// refused for its time as well.
void CheckTimePhase(const DateTimeInput& before, const DateTimeInput& record, const FakeFields& fields,
                    const RecordingMessages& messages, std::size_t firstMessage) {
    const std::string at = " (date and typed time " + Describe(before) + ", got " + Describe(record) + ")";
    namespace k = orbivane::checks;

    Expect(SameDate(record, before), "CheckTime changed the date" + at);
    Expect(IsAcceptedTime(record), "CheckTime accepted a time that breaks the rules" + at);
    Expect(!fields.AnyWritten(Index(InputField::Day), Index(InputField::Year)), "CheckTime wrote a date field" + at);

    // Skips the messages of the date check, which are in the same recording.
    const std::vector<std::string> shown = messages.TextsFrom(firstMessage);
    if (IsAcceptedTime(before)) {
        Expect(SameTime(record, before), "CheckTime changed an acceptable time" + at);
        Expect(shown.empty(), "CheckTime showed " + Join(shown) + " for an acceptable time" + at);
        Expect(!fields.AnyWritten(Index(InputField::Hour), Index(InputField::Second)),
               "CheckTime wrote a field of an acceptable time" + at);
        return;
    }

    std::vector<std::string> expected;
    // A refused time on the start day should show two messages, even if the fault was an hour of
    // 25. On another day, 25:00:00 shows only the range message. Both end at 00:00:01, which is
    // acceptable on any day.
    if (IsStartDay(before)) {
        expected.emplace_back(k::StartInstantMessage);
    }
    expected.emplace_back(k::TimeRangeMessage);
    Expect(shown == expected, "CheckTime showed " + Join(shown) + ", expected " + Join(expected) + at);
    Expect(record.Hour == 0 && record.Minute == 0 && record.Second == 1,
           "CheckTime corrected to another time than 00:00:01" + at);
    Expect(fields.ReadBack(InputField::Hour) == record.Hour && fields.ReadBack(InputField::Minute) == record.Minute &&
               fields.ReadBack(InputField::Second) == record.Second,
           "the time fields do not read back as the corrected time" + at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Case typed = Decode(data, size);
    DateTimeInput record = typed.Typed;
    // Declared before the messages, which refer to it.
    FakeFields fields(typed.Texts);
    RecordingMessages messages(fields);

    // Every read-back reads a text just written from an integer, which always
    // converts: a conversion error here is a fault.
    try {
        orbivane::CheckDate(record, fields, messages);
        CheckDatePhase(typed, record, fields, messages);

        // CheckTime changes the record in place, so its input has to be copied first.
        const DateTimeInput afterDate = record;
        const std::size_t firstTimeMessage = messages.All.size();
        // Without this, fields written by the date correction would count as written by CheckTime,
        // and a time check that rightly left the date alone would be reported.
        fields.StartCheck();
        orbivane::CheckTime(record, fields, messages);
        CheckTimePhase(afterDate, record, fields, messages, firstTimeMessage);
    } catch (const orbivane::ConversionError& error) {
        Fail(std::string("a read-back raised \"") + error.what() + "\" (typed " + Describe(typed.Typed) + ")");
    }
    return 0;
}
