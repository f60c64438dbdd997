/*
 * Builds the refusal texts that quote a limit of the calendar or of the input, taking the limit
 * from the constant that defines it. Three helpers put a date, a month or a number after an
 * opening text and close the sentence. Most results end in a colon and a space, ready for the
 * caller to append the refused argument.
 */
#include "cli/CliMessages.h"

#include "cli/LineReader.h"
#include "cli/ReportColumns.h"
#include "gnss/DecimalFraction.h"
#include "gnss/GpsInstant.h"
#include "gnss/WeekText.h"

namespace orbivane::cli {
namespace {

// The bounds are written by the records' own writers, so that a message
// shows a date or a number exactly as the output and the input do.

std::string WithDate(std::string_view opening, const iso::IsoDate& date) {
    std::string message(opening);
    AppendDate(message, date, DateStyle::Iso);
    return message.append("): ");
}

// Leaves the day out, as --month takes none: 1980-01-06 is shown as 1980-01.
std::string WithMonth(std::string_view opening, const iso::IsoDate& date) {
    std::string message(opening);
    AppendZeroPaddedDigits(message, date.Year, MinimumYearDigits);
    message.push_back('-');
    AppendZeroPaddedDigits(message, date.Month, CalendarPartDigits);
    return message.append("): ");
}

// The closing text follows the number directly, so it can also carry a fraction, as the JD
// messages do with ".5".
std::string WithNumber(std::string_view opening, std::int64_t number, std::string_view closing) {
    std::string message(opening);
    AppendNumber(message, number);
    return message.append(closing);
}

}  // namespace

std::string BeforeGpsTimeMessage() {
    return WithDate("data antes do início do tempo GPS (", gps::EpochDate);
}

std::string ClockBeforeGpsTimeMessage() {
    return WithDate("o relógio do sistema marca um instante antes do início do tempo GPS (", gps::EpochDate);
}

std::string AfterCalendarMessage() {
    return WithDate("data depois do fim do calendário (", gps::LastDate);
}

std::string WeekOutOfRangeMessage() {
    return WithNumber("semana GPS fora do calendário (0 a ", gps::LastWeek, "): ");
}

std::string SecondsOfWeekOutOfRangeMessage() {
    return WithNumber("segundos da semana fora de 0 a ", calendar::LastSecondOfWeek, ": ");
}

std::string YearOutOfRangeMessage() {
    // The inner call's result, "ano fora do calendário (1980 a ", is the opening of the outer one,
    // which adds the last year. The temporary string lives until the outer call has copied it.
    return WithNumber(WithNumber("ano fora do calendário (", gps::EpochDate.Year, " a "), gps::LastDate.Year, "): ");
}

std::string MjdBeforeGpsTimeMessage() {
    return WithNumber("MJD antes do início do tempo GPS (", gps::EpochModifiedJulianDay, "): ");
}

std::string MjdAfterCalendarMessage() {
    return WithNumber("MJD depois do fim do calendário (", gps::LastModifiedJulianDay, "): ");
}

std::string TooManyDayFractionDigitsMessage() {
    return WithNumber("mais de ", static_cast<std::int64_t>(decimal::MostShareDigits), " casas decimais em ");
}

// The epoch's JD is its MJD and 2400000.5; the calendar ends just before
// the JD of the day after its last.
std::string JdBeforeGpsTimeMessage() {
    // For the epoch, MJD 44244 plus 2400000 gives 2444244, and the closing text makes it
    // 2444244.5.
    return WithNumber("JD antes do início do tempo GPS (",
                      gps::EpochModifiedJulianDay + gps::JulianMinusModifiedWholeDays, ".5): ");
}

std::string JdAfterCalendarMessage() {
    // The 1 makes this an exclusive bound, unlike the MJD message's: a last MJD of 100 would be
    // shown as "antes de 2400101.5".
    return WithNumber("JD depois do fim do calendário (antes de ",
                      gps::LastModifiedJulianDay + 1 + gps::JulianMinusModifiedWholeDays, ".5): ");
}

std::string Week10OutOfRangeMessage() {
    // Ten bits count 1024 weeks from 0, so the largest is 1023.
    return WithNumber("semana de 10 bits fora de 0 a ", gps::WeeksPerRollover - 1, ": ");
}

std::string GpsSecondsAfterCalendarMessage() {
    return WithNumber("segundos GPS depois do fim do calendário (", gps::LastSecond, "): ");
}

std::string MonthBeforeGpsTimeMessage() {
    return WithMonth("mês antes do início do tempo GPS (", gps::EpochDate);
}

std::string MonthAfterCalendarMessage() {
    return WithMonth("mês depois do fim do calendário (", gps::LastDate);
}

// Complete as it stands: no colon is left open for an argument.
std::string LineTooLongMessage() {
    return WithNumber("linha longa demais (mais de ", static_cast<std::int64_t>(LineReader::LongestLineBytes),
                      " bytes)");
}

}  // namespace orbivane::cli
