#include "checking/FieldAccess.h"
#include "checking/InputChecks.h"
#include "checking/MessageSink.h"
#include "core/DateTimeInput.h"
#include "support/ExpectedTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace orbivane {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string NonexistentDay(testing_support::NonexistentDay);
const std::string StartDate(testing_support::StartDate);
const std::string StartInstant(testing_support::StartInstant);
const std::string TimeRange(testing_support::TimeRange);

// Stands in for the window's conversion error.
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raised by the fake window when a check goes on far longer than any
// correction needs, so that a looping check fails instead of hanging.
struct RunawayCheck : std::runtime_error {
    using std::runtime_error::runtime_error;
};
constexpr std::size_t MaxLoggedCalls = 1000;

std::size_t IndexOf(InputField field) {
    return static_cast<std::size_t>(field);
}

std::int32_t ParseOrThrow(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        throw ConversionError("'" + text + "' is not a valid integer value");
    }
    return value;
}

// Six field texts behind the two interfaces. Every call is logged in order;
// a message is logged with the six texts as they stand while it is open.
// A field can be told to drop some of the writes it gets, as a field whose
// read-back does not return what was written.
class RecordingWindow final : public FieldAccess, public MessageSink {
public:
    explicit RecordingWindow(std::array<std::string, 6> texts) : Texts(std::move(texts)) {}

    std::int32_t ReadInteger(InputField field) override {
        const std::string& text = Texts[IndexOf(field)];
        Append(std::string("read ") + Name(field) + " " + text);
        return ParseOrThrow(text);
    }

    void WriteInteger(InputField field, std::int32_t value) override {
        Append(std::string("write ") + Name(field) + " " + std::to_string(value));
        int& dropped = WritesToDrop[IndexOf(field)];
        if (dropped > 0) {
            --dropped;
            return;
        }
        Texts[IndexOf(field)] = std::to_string(value);
    }

    void Show(const std::string& text) override { Append("show " + text + " [" + Fields() + "]"); }

    // The six texts joined by "|", day first.
    std::string Fields() const {
        std::string joined = Texts[0];
        for (std::size_t index = 1; index < Texts.size(); ++index) {
            joined += "|" + Texts[index];
        }
        return joined;
    }

    std::vector<std::string> Shows() const {
        std::vector<std::string> shows;
        for (const std::string& entry : Log) {
            if (entry.starts_with("show ")) {
                shows.push_back(entry);
            }
        }
        return shows;
    }

    // The record as the calling command fills it, from all six texts.
    DateTimeInput Record() const {
        return {ParseOrThrow(Texts[0]), ParseOrThrow(Texts[1]), ParseOrThrow(Texts[2]),
                ParseOrThrow(Texts[3]), ParseOrThrow(Texts[4]), ParseOrThrow(Texts[5])};
    }

    std::array<std::string, 6> Texts;
    std::array<int, 6> WritesToDrop{};
    std::vector<std::string> Log;

private:
    void Append(std::string entry) {
        if (Log.size() >= MaxLoggedCalls) {
            throw RunawayCheck("the check did not end: " + entry);
        }
        Log.push_back(std::move(entry));
    }

    static const char* Name(InputField field) {
        static constexpr std::array<const char*, 6> names{"Day", "Month", "Year", "Hour", "Minute", "Second"};
        return names[IndexOf(field)];
    }
};

std::string ShowEntry(const std::string& message, const std::string& fields) {
    return "show " + message + " [" + fields + "]";
}

struct Date {
    std::int32_t Day, Month, Year;
};

struct Time {
    std::int32_t Hour, Minute, Second;
};

void ExpectDate(const DateTimeInput& record, const Date& expected) {
    EXPECT_EQ(record.Day, expected.Day);
    EXPECT_EQ(record.Month, expected.Month);
    EXPECT_EQ(record.Year, expected.Year);
}

void ExpectTime(const DateTimeInput& record, const Time& expected) {
    EXPECT_EQ(record.Hour, expected.Hour);
    EXPECT_EQ(record.Minute, expected.Minute);
    EXPECT_EQ(record.Second, expected.Second);
}

// ---- CheckDate --------------------------------------------------------

// The time fields hold these throughout the date cases.
const std::string TimeTexts = "12|30|00";

struct DateCase {
    std::string Day, Month, Year;
    std::vector<std::pair<std::string, std::string>> Shows;  // message, date fields while open
    std::string FieldsAfter;                                 // the three date fields
    Date Accepted;
};

const std::string Max = "2147483647";
const std::string Min = "-2147483648";

// clang-format off
const std::vector<DateCase> DateCases{
    // Fails the day-month test: both messages, day and month at 1 under the second.
    {"31", "04", "2010", {{NonexistentDay, "31|04|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"31", "11", "2010", {{NonexistentDay, "31|11|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", "2011", {{NonexistentDay, "29|02|2011"}, {StartDate, "1|1|2011"}}, "6|1|1980", {6, 1, 1980}},
    {"30", "02", "2012", {{NonexistentDay, "30|02|2012"}, {StartDate, "1|1|2012"}}, "6|1|1980", {6, 1, 1980}},
    {"0", "05", "2010", {{NonexistentDay, "0|05|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"32", "01", "2010", {{NonexistentDay, "32|01|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"15", "13", "2010", {{NonexistentDay, "15|13|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"15", "0", "2010", {{NonexistentDay, "15|0|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"31", "02", "1975", {{NonexistentDay, "31|02|1975"}, {StartDate, "1|1|1975"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", "1899", {{NonexistentDay, "29|02|1899"}, {StartDate, "1|1|1899"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", Max, {{NonexistentDay, "29|02|" + Max}, {StartDate, "1|1|" + Max}}, "6|1|1980", {6, 1, 1980}},
    {Min, "01", "2010", {{NonexistentDay, Min + "|01|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {"01", Min, "2010", {{NonexistentDay, "01|" + Min + "|2010"}, {StartDate, "1|1|2010"}}, "6|1|1980", {6, 1, 1980}},
    {Max, Max, Max, {{NonexistentDay, Max + "|" + Max + "|" + Max}, {StartDate, "1|1|" + Max}}, "6|1|1980", {6, 1, 1980}},
    {Min, Min, Min, {{NonexistentDay, Min + "|" + Min + "|" + Min}, {StartDate, "1|1|" + Min}}, "6|1|1980", {6, 1, 1980}},
    // An existing day and month before 1980: only the start-date message.
    {"15", "03", "1975", {{StartDate, "15|03|1975"}}, "6|1|1980", {6, 1, 1980}},
    {"31", "12", "1979", {{StartDate, "31|12|1979"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", "1900", {{StartDate, "29|02|1900"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", "-3", {{StartDate, "29|02|-3"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", "0", {{StartDate, "29|02|0"}}, "6|1|1980", {6, 1, 1980}},
    {"29", "02", Min, {{StartDate, "29|02|" + Min}}, "6|1|1980", {6, 1, 1980}},
    // 1 to 5 January 1980: only the start-date message.
    {"05", "01", "1980", {{StartDate, "05|01|1980"}}, "6|1|1980", {6, 1, 1980}},
    {"1", "1", "1980", {{StartDate, "1|1|1980"}}, "6|1|1980", {6, 1, 1980}},
    // Existing dates from the start on: accepted as typed.
    {"06", "01", "1980", {}, "06|01|1980", {6, 1, 1980}},
    {"07", "01", "1980", {}, "07|01|1980", {7, 1, 1980}},
    {"1", "2", "1980", {}, "1|2|1980", {1, 2, 1980}},
    {"29", "02", "1980", {}, "29|02|1980", {29, 2, 1980}},
    {"29", "02", "2012", {}, "29|02|2012", {29, 2, 2012}},
    {"29", "02", "2100", {}, "29|02|2100", {29, 2, 2100}},
    {"31", "05", "2010", {}, "31|05|2010", {31, 5, 2010}},
    {"30", "04", "2010", {}, "30|04|2010", {30, 4, 2010}},
    {"31", "12", Max, {}, "31|12|" + Max, {31, 12, INT32_MAX}},
};
// clang-format on

TEST(CheckDate, DecidesEachDateClassWithItsMessagesAndCorrection) {
    for (const DateCase& row : DateCases) {
        SCOPED_TRACE(row.Day + "/" + row.Month + "/" + row.Year);
        RecordingWindow window({row.Day, row.Month, row.Year, "12", "30", "00"});
        DateTimeInput record = window.Record();
        // Apart from the time fields, so that any touch of them shows.
        record.Hour = INT32_MIN;
        record.Minute = -7;
        record.Second = INT32_MAX;

        CheckDate(record, window, window);

        std::vector<std::string> expectedShows;
        for (const auto& [message, dateFields] : row.Shows) {
            expectedShows.push_back(ShowEntry(message, dateFields + "|" + TimeTexts));
        }
        EXPECT_THAT(window.Shows(), ElementsAreArray(expectedShows));
        EXPECT_EQ(window.Fields(), row.FieldsAfter + "|" + TimeTexts);
        ExpectDate(record, row.Accepted);
        ExpectTime(record, {INT32_MIN, -7, INT32_MAX});
        for (const std::string& entry : window.Log) {
            EXPECT_THAT(entry, Not(HasSubstr(" Hour "))) << entry;
            EXPECT_THAT(entry, Not(HasSubstr(" Minute "))) << entry;
            EXPECT_THAT(entry, Not(HasSubstr(" Second "))) << entry;
        }
        if (row.Shows.empty()) {
            EXPECT_THAT(window.Log, IsEmpty());
        }
    }
}

TEST(CheckDate, NonexistentDateWritesInterimDayAndMonthThenCorrectsAndReadsBack) {
    RecordingWindow window({"31", "04", "2010", "12", "30", "00"});
    DateTimeInput record = window.Record();

    CheckDate(record, window, window);

    EXPECT_THAT(window.Log, ElementsAreArray(std::vector<std::string>{
                                ShowEntry(NonexistentDay, "31|04|2010|12|30|00"),
                                "write Day 1",
                                "write Month 1",
                                ShowEntry(StartDate, "1|1|2010|12|30|00"),
                                "write Day 6",
                                "write Month 1",
                                "write Year 1980",
                                "read Day 6",
                                "read Month 1",
                                "read Year 1980",
                            }));
}

TEST(CheckDate, DateBeforeStartShowsStartDateThenCorrectsAndReadsBack) {
    RecordingWindow window({"05", "01", "1980", "12", "30", "00"});
    DateTimeInput record = window.Record();

    CheckDate(record, window, window);

    EXPECT_THAT(window.Log, ElementsAreArray(std::vector<std::string>{
                                ShowEntry(StartDate, "05|01|1980|12|30|00"),
                                "write Day 6",
                                "write Month 1",
                                "write Year 1980",
                                "read Day 6",
                                "read Month 1",
                                "read Year 1980",
                            }));
}

// ---- CheckTime --------------------------------------------------------

struct TimeCase {
    std::string Day, Month, Year;  // the accepted date
    std::string Hour, Minute, Second;
    std::vector<std::string> Messages;
    std::string FieldsAfter;  // the three time fields
    Time Accepted;
};

const std::vector<TimeCase> TimeCases{
    // On the start day: out of range, or second 0, gives both messages.
    {"06", "01", "1980", "24", "00", "30", {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    {"06", "01", "1980", "00", "60", "30", {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    {"06", "01", "1980", "00", "00", "-1", {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    {"06", "01", "1980", "00", "00", "00", {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    {"06", "01", "1980", "12", "30", "00", {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    {"6", "1", "1980", "23", "59", "00", {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    {"06", "01", "1980", Max, Min, Max, {StartInstant, TimeRange}, "0|0|1", {0, 0, 1}},
    // On the start day with a second from 1 to 59: accepted as typed.
    {"06", "01", "1980", "00", "00", "01", {}, "00|00|01", {0, 0, 1}},
    {"06", "01", "1980", "12", "30", "01", {}, "12|30|01", {12, 30, 1}},
    {"06", "01", "1980", "00", "59", "30", {}, "00|59|30", {0, 59, 30}},
    {"06", "01", "1980", "23", "59", "59", {}, "23|59|59", {23, 59, 59}},
    // Any other date: out of range gives the time-range message alone.
    {"07", "01", "1980", "24", "00", "00", {TimeRange}, "0|0|1", {0, 0, 1}},
    {"07", "01", "1980", "-1", "00", "00", {TimeRange}, "0|0|1", {0, 0, 1}},
    {"07", "01", "1980", "00", "60", "00", {TimeRange}, "0|0|1", {0, 0, 1}},
    {"07", "01", "1980", "00", "00", "60", {TimeRange}, "0|0|1", {0, 0, 1}},
    {"07", "01", "1980", Min, Min, Min, {TimeRange}, "0|0|1", {0, 0, 1}},
    {"07", "01", "1980", Max, Max, Max, {TimeRange}, "0|0|1", {0, 0, 1}},
    // Any other date in range, 00:00:00 included: accepted as typed.
    {"07", "01", "1980", "00", "00", "00", {}, "00|00|00", {0, 0, 0}},
    {"07", "01", "1980", "23", "59", "59", {}, "23|59|59", {23, 59, 59}},
    {"06", "01", "1981", "00", "00", "00", {}, "00|00|00", {0, 0, 0}},
    {"06", "02", "1980", "00", "00", "00", {}, "00|00|00", {0, 0, 0}},
    {"05", "01", "1980", "00", "00", "00", {}, "00|00|00", {0, 0, 0}},
};

TEST(CheckTime, DecidesEachTimeClassWithItsMessagesAndCorrection) {
    for (const TimeCase& row : TimeCases) {
        const std::string date = row.Day + "|" + row.Month + "|" + row.Year;
        const std::string typed = row.Hour + "|" + row.Minute + "|" + row.Second;
        SCOPED_TRACE(date + " " + typed);
        RecordingWindow window({row.Day, row.Month, row.Year, row.Hour, row.Minute, row.Second});
        DateTimeInput record = window.Record();
        const Date accepted{record.Day, record.Month, record.Year};

        CheckTime(record, window, window);

        std::vector<std::string> expectedShows;
        for (const std::string& message : row.Messages) {
            expectedShows.push_back(ShowEntry(message, date + "|" + typed));
        }
        EXPECT_THAT(window.Shows(), ElementsAreArray(expectedShows));
        EXPECT_EQ(window.Fields(), date + "|" + row.FieldsAfter);
        ExpectTime(record, row.Accepted);
        ExpectDate(record, accepted);
        if (row.Messages.empty()) {
            EXPECT_THAT(window.Log, IsEmpty());
        }
    }
}

TEST(CheckTime, RefusedTimeIsCorrectedAfterTheMessagesAndReadBack) {
    RecordingWindow window({"06", "01", "1980", "12", "30", "00"});
    DateTimeInput record = window.Record();

    CheckTime(record, window, window);

    EXPECT_THAT(window.Log, ElementsAreArray(std::vector<std::string>{
                                ShowEntry(StartInstant, "06|01|1980|12|30|00"),
                                ShowEntry(TimeRange, "06|01|1980|12|30|00"),
                                "write Hour 0",
                                "write Minute 0",
                                "write Second 1",
                                "read Hour 0",
                                "read Minute 0",
                                "read Second 1",
                            }));
}

// ---- One click: the date first, then the time on the accepted date ----

// What the calling command does: the date fields are read, checked, and
// only then the time fields are read and checked.
DateTimeInput RunBothChecks(RecordingWindow& window) {
    DateTimeInput record{};
    record.Day = ParseOrThrow(window.Texts[0]);
    record.Month = ParseOrThrow(window.Texts[1]);
    record.Year = ParseOrThrow(window.Texts[2]);
    CheckDate(record, window, window);
    record.Hour = ParseOrThrow(window.Texts[3]);
    record.Minute = ParseOrThrow(window.Texts[4]);
    record.Second = ParseOrThrow(window.Texts[5]);
    CheckTime(record, window, window);
    return record;
}

TEST(DateAndTimeChecks, TimeRuleOfTheStartDayAppliesToACorrectedDate) {
    struct Case {
        std::string Hour, Minute, Second;
        std::vector<std::string> Shows;
        Time Accepted;
    };
    const std::vector<Case> cases{
        {"12",
         "30",
         "00",
         {ShowEntry(StartDate, "15|03|1975|12|30|00"), ShowEntry(StartInstant, "6|1|1980|12|30|00"),
          ShowEntry(TimeRange, "6|1|1980|12|30|00")},
         {0, 0, 1}},
        {"12", "30", "15", {ShowEntry(StartDate, "15|03|1975|12|30|15")}, {12, 30, 15}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Hour + ":" + row.Minute + ":" + row.Second);
        RecordingWindow window({"15", "03", "1975", row.Hour, row.Minute, row.Second});

        const DateTimeInput record = RunBothChecks(window);

        EXPECT_THAT(window.Shows(), ElementsAreArray(row.Shows));
        ExpectDate(record, {6, 1, 1980});
        ExpectTime(record, row.Accepted);
    }
}

// ---- Read-back ----------------------------------------------------------

// A field that drops its first write reads back the old text; the check
// takes what it reads back, and runs the correction again while that is
// still refused.
TEST(InputChecks, TakeTheValuesReadBackAndCorrectAgainWhileRefused) {
    struct Case {
        const char* Name;
        std::array<std::string, 6> Typed;
        InputField DropsFirstWrite;
        bool ChecksDate;
        std::vector<std::string> Shows;
        std::string FieldsAfter;
        DateTimeInput Accepted;
    };
    const std::vector<Case> cases{
        {"year before 1980 read back again",
         {"15", "03", "1975", "12", "30", "00"},
         InputField::Year,
         true,
         {ShowEntry(StartDate, "15|03|1975|12|30|00"), ShowEntry(StartDate, "6|1|1975|12|30|00")},
         "6|1|1980|12|30|00",
         {6, 1, 1980, 12, 30, 0}},
        {"valid date read back is accepted as read",
         {"31", "04", "2010", "12", "30", "00"},
         InputField::Year,
         true,
         {ShowEntry(NonexistentDay, "31|04|2010|12|30|00"), ShowEntry(StartDate, "1|1|2010|12|30|00")},
         "6|1|2010|12|30|00",
         {6, 1, 2010, 12, 30, 0}},
        {"early January read back again",
         {"05", "01", "1980", "12", "30", "00"},
         InputField::Day,
         true,
         {ShowEntry(StartDate, "05|01|1980|12|30|00"), ShowEntry(StartDate, "05|1|1980|12|30|00")},
         "6|1|1980|12|30|00",
         {6, 1, 1980, 12, 30, 0}},
        {"hour out of range read back again",
         {"07", "01", "1980", "24", "00", "00"},
         InputField::Hour,
         false,
         {ShowEntry(TimeRange, "07|01|1980|24|00|00"), ShowEntry(TimeRange, "07|01|1980|24|0|1")},
         "07|01|1980|0|0|1",
         {7, 1, 1980, 0, 0, 1}},
        {"second 0 on the start day read back again",
         {"06", "01", "1980", "12", "30", "00"},
         InputField::Second,
         false,
         {ShowEntry(StartInstant, "06|01|1980|12|30|00"), ShowEntry(TimeRange, "06|01|1980|12|30|00"),
          ShowEntry(StartInstant, "06|01|1980|0|0|00"), ShowEntry(TimeRange, "06|01|1980|0|0|00")},
         "06|01|1980|0|0|1",
         {6, 1, 1980, 0, 0, 1}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        RecordingWindow window(row.Typed);
        window.WritesToDrop[IndexOf(row.DropsFirstWrite)] = 1;
        DateTimeInput record = window.Record();

        if (row.ChecksDate) {
            CheckDate(record, window, window);
        } else {
            CheckTime(record, window, window);
        }

        EXPECT_THAT(window.Shows(), ElementsAreArray(row.Shows));
        EXPECT_EQ(window.Fields(), row.FieldsAfter);
        ExpectDate(record, {row.Accepted.Day, row.Accepted.Month, row.Accepted.Year});
        ExpectTime(record, {row.Accepted.Hour, row.Accepted.Minute, row.Accepted.Second});
    }
}

// A field that keeps a text which does not convert, whatever is written:
// the conversion error of the read-back leaves the check untouched, after
// the fields before it were read, and the record stays as it was.
TEST(InputChecks, ConversionErrorOfAReadBackPassesThroughUnchanged) {
    struct Case {
        const char* Name;
        InputField Stuck;
        bool ChecksDate;
        std::vector<std::string> Log;
    };
    const std::vector<Case> cases{
        {"year",
         InputField::Year,
         true,
         {ShowEntry(StartDate, "15|03|abc|24|30|00"), "write Day 6", "write Month 1", "write Year 1980", "read Day 6",
          "read Month 1", "read Year abc"}},
        {"day",
         InputField::Day,
         true,
         {ShowEntry(StartDate, "abc|03|1975|24|30|00"), "write Day 6", "write Month 1", "write Year 1980",
          "read Day abc"}},
        {"second",
         InputField::Second,
         false,
         {ShowEntry(TimeRange, "15|03|1975|24|30|abc"), "write Hour 0", "write Minute 0", "write Second 1",
          "read Hour 0", "read Minute 0", "read Second abc"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        RecordingWindow window({"15", "03", "1975", "24", "30", "00"});
        window.Texts[IndexOf(row.Stuck)] = "abc";
        window.WritesToDrop[IndexOf(row.Stuck)] = INT_MAX;
        // As converted before the field got stuck: a refused date, and a
        // refused time on a date other than the start day.
        DateTimeInput record{15, 3, 1975, 24, 30, 0};

        try {
            if (row.ChecksDate) {
                CheckDate(record, window, window);
            } else {
                CheckTime(record, window, window);
            }
            ADD_FAILURE() << "no error left the check";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
        }

        EXPECT_THAT(window.Log, ElementsAreArray(row.Log));
        ExpectDate(record, {15, 3, 1975});
        ExpectTime(record, {24, 30, 0});
    }
}

}  // namespace
}  // namespace orbivane
