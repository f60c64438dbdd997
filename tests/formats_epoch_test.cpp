/*
 * Runs a table of single text lines through formats::ReadEpochLine and checks either the epoch it
 * yields or the reason it gives for refusing. Accepted and Refused build the rows, so a row holds
 * an expected epoch or an expected refusal, and one test walks them in table order. DateAndTimeOf
 * turns the day count in the result back into a calendar date, so rows can state times as plain
 * text. Rinex211Example has to stay above Cases, because objects at this scope are initialised
 * from top to bottom and the first row copies it.
 */
#include "formats/EpochLine.h"
#include "gnss/GpsInstant.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace orbivane {
namespace {

using formats::EpochLineKind;
using scales::TimeScale;

// A line and what ReadEpochLine makes of it: the epoch (its kind, its
// date and time written "YYYY-MM-DD HH:MM:SS", its nanoseconds and the
// scale), or a part of the refusal's reason and whether the line is of an
// epoch record.
struct Expected {
    EpochLineKind Kind;
    std::string DateAndTime;
    // Fraction of the second, kept apart from DateAndTime: seconds written as 1.2345678 give
    // second 01 in the text and 234567800 here.
    std::int32_t Nanoseconds;
    std::optional<TimeScale> Scale;
};

// Accepted and Refused fill this by position, so a change in the order of the fields must be made
// in both helpers too.
struct Case {
    // Blanks are part of the input: with "2022 111 27", where the month and day have slipped out
    // of their columns, the line is refused.
    std::string Line;
    // Decides which half of the test runs: a value means the line must be read, no value means it
    // must be refused.
    std::optional<Expected> Epoch;
    // Compared only for refused rows, as a byte-for-byte substring, so accents and spelling must
    // match the text ReadEpochLine gives.
    std::string Why;
    // Tells a faulty or epochless line of an epoch record (true) from unrelated text such as
    // "Galileo" (false). Accepted sets it to true, but the test does not look at it there.
    bool OfEpochRecord;
};

std::string DateAndTimeOf(const scales::ScaleTime& time) {
    // DaysFromEpoch counts from the GPS epoch, 1980-01-06, so the offset moves it to the
    // 1970-01-01 base before conversion. Day 0 becomes day 3657 and prints as 1980-01-06.
    const iso::IsoDate date = iso::CivilFromDays(time.DaysFromEpoch + gps::EpochDaysFromUnixEpoch);
    char text[40];
    // A four-digit year takes 19 characters and the terminator, well inside the buffer. The
    // seconds are printed as stored, with no carry, so a leap second shows as 23:59:60 and
    // 59.9999999 stays 23:59:59.
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(date.Year), date.Month,
                  date.Day, time.Time.Hour, time.Time.Minute, time.Time.Second);
    return text;
}

// Builds a row whose line must be read. Second 60 is accepted here for an R satellite and for
// observation lines, while the same instant on a G satellite line sits among the refusals.
Case Accepted(std::string line, EpochLineKind kind, std::string dateAndTime, std::int32_t nanoseconds,
              std::optional<TimeScale> scale) {
    return {std::move(line), Expected{kind, std::move(dateAndTime), nanoseconds, scale}, "", true};
}

// Builds a row whose line must be refused. The default suits lines that belong to an epoch record,
// so only rows of unrelated text pass false.
Case Refused(std::string line, std::string why, bool ofEpochRecord = true) {
    return {std::move(line), std::nullopt, std::move(why), ofEpochRecord};
}

// Columns 45-68 blank, then the clock offset F12.9 in 69-80 (RINEX 2.11
// Table A7's first epoch, whose satellite list ends at column 44).
const std::string Rinex211Example =
    " 90  3 24 13 10 36.0000000  0  4G12G 9G 6E11" + std::string(24, ' ') + " -.123456789";

// The format documents' own examples (RINEX 2.11 Tables A7, A8, A12;
// RINEX 3.04 Tables A4, A7, A9, A11, A13, A15, A17, A19), the lines of the
// issue, the two-digit years' ends, and a fault of each field.
const std::vector<Case> Cases = {
    Accepted(Rinex211Example, EpochLineKind::Rinex2Observation, "1990-03-24 13:10:36", 0, std::nullopt),
    Accepted(" 90  3 24 13 13  1.2345678  5  0", EpochLineKind::Rinex2Observation, "1990-03-24 13:13:01", 234567800,
             std::nullopt),
    Accepted(" 22 11 27 12  0  0.0000000  0 12G01G02", EpochLineKind::Rinex2Observation, "2022-11-27 12:00:00", 0,
             std::nullopt),
    Accepted(" 22 11 27 12  0  0.0000000", EpochLineKind::Rinex2Observation, "2022-11-27 12:00:00", 0, std::nullopt),
    Accepted(" 80  1  6  0  0  0.0000000  0  1G01", EpochLineKind::Rinex2Observation, "1980-01-06 00:00:00", 0,
             std::nullopt),
    Accepted(" 79 12 31 23 59 59.9999999  0  1 5", EpochLineKind::Rinex2Observation, "2079-12-31 23:59:59", 999999900,
             std::nullopt),
    Accepted(" 24  2 29  0  0  0.0000000  0  1G01", EpochLineKind::Rinex2Observation, "2024-02-29 00:00:00", 0,
             std::nullopt),
    Accepted("> 2006 03 24 13 10 36.0000000  0  5      -0.123456789012", EpochLineKind::Rinex3Observation,
             "2006-03-24 13:10:36", 0, std::nullopt),
    Accepted("> 2006  3 24 13 11 12.0000000  0  4      -0.123456789876", EpochLineKind::Rinex3Observation,
             "2006-03-24 13:11:12", 0, std::nullopt),
    Accepted("> 2006 03 24 13 13  1.2345678  5  0", EpochLineKind::Rinex3Observation, "2006-03-24 13:13:01", 234567800,
             std::nullopt),
    Accepted("> 2022 11 27 12 00  0.0000000", EpochLineKind::Rinex3Observation, "2022-11-27 12:00:00", 0, std::nullopt),
    // F11.7 holds nine decimals without its blank: read to the nanosecond.
    Accepted("> 2022 11 27 12 00 .123456789  0 12", EpochLineKind::Rinex3Observation, "2022-11-27 12:00:00", 123456789,
             std::nullopt),
    Accepted("> 2016 12 31 23 59 60.5000000  0  1", EpochLineKind::Rinex3Observation, "2016-12-31 23:59:60", 500000000,
             std::nullopt),
    Accepted(" 6 99  9  2 17 51 44.0 -.839701388031D-03 -.165982783074D-10  .000000000000D+00",
             EpochLineKind::Rinex2Navigation, "1999-09-02 17:51:44", 0, std::nullopt),
    Accepted(" 3 98  2 15  0 15  0.0 0.163525342941D-03 0.363797880709D-11 0.108000000000D+05",
             EpochLineKind::Rinex2Navigation, "1998-02-15 00:15:00", 0, std::nullopt),
    Accepted("12 22 11 27 12  0  0.0", EpochLineKind::Rinex2Navigation, "2022-11-27 12:00:00", 0, std::nullopt),
    Accepted("G06 1999 09 02 17 51 44 -.839701388031D-03 -.165982783074D-10  .000000000000D+00",
             EpochLineKind::Rinex3Navigation, "1999-09-02 17:51:44", 0, TimeScale::Gps),
    Accepted("E12 2015 06 19 02 10 00-1.383925089613e-03-1.314646169703e-10 0.000000000000e+00",
             EpochLineKind::Rinex3Navigation, "2015-06-19 02:10:00", 0, TimeScale::Galileo),
    Accepted("R02 2006 10 01 00 15  0-0.506537035108E-04 0.181898940355E-11 0.300000000000E+02",
             EpochLineKind::Rinex3Navigation, "2006-10-01 00:15:00", 0, TimeScale::Utc),
    Accepted("J01 2014 05 13 08 15 12 3.323303535581D-04-1.818989403546D-11 0.000000000000D+00",
             EpochLineKind::Rinex3Navigation, "2014-05-13 08:15:12", 0, TimeScale::Qzss),
    Accepted("C01 2014 05 10 00 00 00 2.969256602228e-04 2.196998138970e-11 0.000000000000e+00",
             EpochLineKind::Rinex3Navigation, "2014-05-10 00:00:00", 0, TimeScale::BeiDou),
    Accepted("S22 2003 10 18  0  1  4-1.005828380585D-07 6.366462912410D-12 5.184420000000D+05",
             EpochLineKind::Rinex3Navigation, "2003-10-18 00:01:04", 0, TimeScale::Gps),
    Accepted("I01 2014 04 01 00 00 00-9.473115205765e-04 1.250555214938e-12 0.000000000000e+00",
             EpochLineKind::Rinex3Navigation, "2014-04-01 00:00:00", 0, TimeScale::Gps),
    Accepted("R01 2016 12 31 23 59 60", EpochLineKind::Rinex3Navigation, "2016-12-31 23:59:60", 0, TimeScale::Utc),

    // Lines of epoch records that hold no epoch.
    Refused("                            4  1", "registro de evento sem época"),
    Refused(">" + std::string(30, ' ') + "3  4", "registro de evento sem época"),
    Refused("                                G13G14R01", "continuação da lista de satélites"),
    Refused("> EPH G01 LNAV", "registro de navegação RINEX 4"),
    // A fault of each field.
    Refused(" 22 13 27 12  0  0.0000000  0 12G01G02", "mês fora de 1 a 12 (época de observação RINEX 2)"),
    Refused(" 22  2 29 12  0  0.0000000  0  1G01", "dia que o mês não tem"),
    Refused("> 2022 11 27 24 00  0.0000000", "hora ou minuto fora do dia"),
    Refused("> 2022 11 27 12 60  0.0000000", "hora ou minuto fora do dia"),
    Refused("> 2022 11 27 12 00 61.0000000", "segundo fora de 0 a 60"),
    Refused("G01 2016 12 31 23 59 60", "segundo fora de 0 a 59"),
    Refused("> 2022 11 27 12 00.1234567891", "mais de nove casas decimais"),
    Refused("> 2022 11 27 12 00  0", "segundo ilegível"),
    Refused("> 2022 111 27 12 00  0.0000000", "campos fora das colunas"),
    Refused("> 2022 11 27 12 00  0.0000000  7  1", "flag de época fora de 0 a 6"),
    Refused("> 2022 11 27 12 00  0.0000000  0  1      -0.12345678x012", "relógio do receptor ilegível"),
    Refused(" 22 11 27 12  0  0.0000000  0  2G01G-2", "lista de satélites ilegível"),
    Refused("> 2022 11 27 12 00  0.0000000  0  1      -0.123456789012 x", "depois da última coluna"),
    // Text of any other kind.
    Refused("2022-11-27", "não é linha de época", false),
    Refused("2022 11 27 12 00  0.0000000", "não é linha de época", false),
    Refused("Galileo", "não é linha de época", false),
    Refused("", "não é linha de época", false),
};

// One test covers the whole table, so the messages carry the input line to show which row failed.
// EXPECT failures let the remaining rows run, whereas a failed ASSERT ends the test at that row.
TEST(FormatsEpochLine, ReadsEachLineAsTheFormatDocumentsWriteIt) {
    for (const Case& c : Cases) {
        const auto read = formats::ReadEpochLine(c.Line);
        if (c.Epoch) {
            const auto* epoch = std::get_if<formats::LineEpoch>(&read);
            // Has to be an ASSERT, since the checks below dereference the pointer. The std::get in
            // the message would throw on a line that was read, but GoogleTest evaluates the
            // streamed text only when the assertion fails.
            ASSERT_NE(epoch, nullptr) << c.Line << ": " << std::get<formats::NotAnEpoch>(read).Why;
            EXPECT_EQ(epoch->Kind, c.Epoch->Kind) << c.Line;
            EXPECT_EQ(DateAndTimeOf(epoch->Time), c.Epoch->DateAndTime) << c.Line;
            EXPECT_EQ(epoch->Time.Nanoseconds, c.Epoch->Nanoseconds) << c.Line;
            // Compares the optionals themselves, so a scale reported where none is expected fails
            // just as a wrong one does.
            EXPECT_EQ(epoch->Scale, c.Epoch->Scale) << c.Line;
            // Skips the refusal checks, which would otherwise find no NotAnEpoch and stop the
            // test.
            continue;
        }
        const auto* refusal = std::get_if<formats::NotAnEpoch>(&read);
        ASSERT_NE(refusal, nullptr) << c.Line << " was read as an epoch";
        // Looks for a fragment rather than the whole reason, so a row may name just the part that
        // matters, such as "segundo fora de 0 a 59", and the reader may add context around it.
        EXPECT_NE(refusal->Why.find(c.Why), std::string::npos) << c.Line << ": " << refusal->Why;
        EXPECT_EQ(refusal->OfEpochRecord, c.OfEpochRecord) << c.Line;
    }
}

}  // namespace
}  // namespace orbivane
