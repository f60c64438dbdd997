#include "formats/EpochLine.h"

#include "gnss/DecimalFraction.h"
#include "gnss/GpsInstant.h"
#include "gnss/IsoCalendar.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace orbivane::formats {
namespace {

// Every layout and scale below is the format documents', read as they
// count columns, from 1:
//   [2.11] W. Gurtner, L. Estey, "RINEX: The Receiver Independent Exchange
//          Format Version 2.11", 10 Dec 2007 (clarified 26 Jun 2012):
//          Table A2 (EPOCH/SAT or EVENT FLAG), Table A4 (GPS PRN / EPOCH /
//          SV CLK), Table A11 (GLONASS, in UTC), Table A16 (GEO, in GPS
//          time), section 6.5 (two-digit years).
//   [3.04] IGS / RTCM-SC104, "RINEX Version 3.04", 23 Nov 2018: Table A3
//          (EPOCH record), Tables A6 to A18 (SV / EPOCH / SV CLK of each
//          system), sections 6.3 and 6.6 (trailing blanks may be cut), 6.10
//          (two-digit years), 8.1 (time systems) and 8.3 ("the time tags of
//          the navigation messages ... are given in the respective
//          satellite time systems"). RINEX 3.05 and 4.0x keep these records;
//          RINEX 4 opens each navigation record with a line of its own,
//          "> EPH G01 LNAV" (or STO, EOP, ION), before a first line laid
//          out as RINEX 3's.

using scales::TimeScale;

// Columns of a line, the first counted from 1, as the tables give them.
struct Columns {
    std::size_t First;
    std::size_t Width;
};

// The columns of an epoch's six fields: year, month, day, hour, minute and
// second. Between each two a blank column (1X), but before a seconds field
// of Fortran's type F, whose width holds its own leading blanks.
struct EpochLayout {
    EpochLineKind Kind;
    std::string_view Name;  // as a refusal names the line
    std::array<Columns, 6> Fields;
    bool TwoDigitYear;
    bool SecondWithFraction;  // F11.7 or F5.1; I2 otherwise
};

// [2.11] Table A2: 1X,I2.2,4(1X,I2),F11.7.
constexpr EpochLayout Rinex2Observation{EpochLineKind::Rinex2Observation,
                                        "época de observação RINEX 2",
                                        {{{2, 2}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {16, 11}}},
                                        true,
                                        true};
// [3.04] Table A3: ">",1X,I4,4(1X,I2.2),F11.7.
constexpr EpochLayout Rinex3Observation{EpochLineKind::Rinex3Observation,
                                        "época de observação RINEX 3 ou 4",
                                        {{{3, 4}, {8, 2}, {11, 2}, {14, 2}, {17, 2}, {19, 11}}},
                                        false,
                                        true};
// [2.11] Tables A4, A11, A16: I2,1X,I2.2,4(1X,I2),F5.1.
constexpr EpochLayout Rinex2Navigation{EpochLineKind::Rinex2Navigation,
                                       "primeira linha de registro de navegação RINEX 2",
                                       {{{4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}, {18, 5}}},
                                       true,
                                       true};
// [3.04] Tables A6 to A18: A1,I2.2,1X,I4,5(1X,I2.2) (QZSS, Table A12: I2
// and 5(1X,I2), in the same columns).
constexpr EpochLayout Rinex3Navigation{EpochLineKind::Rinex3Navigation,
                                       "primeira linha de registro de navegação RINEX 3 ou 4",
                                       {{{5, 4}, {10, 2}, {13, 2}, {16, 2}, {19, 2}, {22, 2}}},
                                       false,
                                       false};

// What follows an observation epoch: blanks (2X), the epoch flag (I1),
// the count of satellites or of special records (I3), the satellites
// (RINEX 2 only), the receiver clock offset, and nothing past the record's
// last column. RINEX 3's six reserved columns (6X) are skipped, as [3.04]
// 6.4 asks.
struct ObservationLayout {
    const EpochLayout& Epoch;
    Columns Gap;
    Columns Flag;
    Columns Count;
    Columns Satellites;  // width 0 where there are none
    Columns Clock;
    std::size_t LastColumn;
};

// [2.11] Table A2: 2X,I1,I3,12(A1,I2),F12.9.
constexpr ObservationLayout Rinex2ObservationTail{Rinex2Observation, {27, 2}, {29, 1}, {30, 3}, {33, 36}, {69, 12}, 80};
// [3.04] Table A3: 2X,I1,I3,6X,F15.12.
constexpr ObservationLayout Rinex3ObservationTail{Rinex3Observation, {30, 2}, {32, 1}, {33, 3}, {36, 0}, {42, 15}, 56};

// Epoch flags: 0 OK, 1 power failure, 2 to 5 events (whose epoch fields
// may be left blank), 6 cycle slips ([2.11] Table A2, [3.04] Table A3).
constexpr std::int32_t LastEpochFlag = 6;
constexpr std::int32_t FirstEventFlag = 2;
constexpr std::int32_t LastEventFlag = 5;

// [2.11] 6.5, [3.04] 6.10: "80-99: 1980-1999, 00-79: 2000-2079".
constexpr std::int32_t FirstTwoDigitYearOf1900s = 80;
constexpr std::int32_t TwentiethCentury = 1900;
constexpr std::int32_t TwentyFirstCentury = 2000;

// The scale of a navigation record's epoch, by the letter of its system.
struct SystemScale {
    char Letter;
    TimeScale Scale;
};

constexpr std::array<SystemScale, 7> NavigationScales{{
    {'G', TimeScale::Gps},      // [3.04] Table A6: "Toc - Time of Clock (GPS)"
    {'R', TimeScale::Utc},      // Table A10: "(UTC)"; 8.1: "the same hours as UTC and not UTC+3 h"
    {'E', TimeScale::Galileo},  // Table A8: "Time of Clock GAL"
    {'J', TimeScale::Qzss},     // Table A12 names none: QZSS time, 8.1 and 8.3
    {'C', TimeScale::BeiDou},   // Table A14: "(BDT)"
    {'S', TimeScale::Gps},      // Table A16: "(GPS)"; 8.3.3: "in the GPS time frame, i.e. not UTC"
    {'I', TimeScale::Gps},      // Table A18: "(IRNSS)"; 8.1, Table 21: IRN = GPS, from GPS week 1024
}};

// The kinds of record a RINEX 4 navigation file opens with "> ".
constexpr std::array<std::string_view, 4> Rinex4RecordTypes{"EPH", "STO", "EOP", "ION"};
constexpr Columns Rinex4RecordType{3, 3};
// A RINEX 2 satellite list goes on past twelve satellites on lines blank
// up to its column ([2.11] Table A2: 32X,12(A1,I2)).
constexpr Columns Rinex2ContinuationIndent{1, 32};
constexpr std::size_t SatelliteColumns = 3;  // A1,I2

constexpr std::size_t MostIntegerDigits = 9;
constexpr char Blank = ' ';
constexpr char DecimalPoint = '.';

std::string_view Field(std::string_view line, Columns columns) {
    const std::size_t start = columns.First - 1;
    return start >= line.size() ? std::string_view() : line.substr(start, columns.Width);
}

// Columns past the line's end are blanks that the writer cut.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(Blank) == std::string_view::npos;
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, IsDigit);
}

std::string_view AfterBlanks(std::string_view field) {
    return field.substr(std::min(field.find_first_not_of(Blank), field.size()));
}

// Fortran's Iw as RINEX writes it: digits right-justified after blanks;
// nothing for a blank field, any other text or more digits than an
// int32_t holds, which no field of these lines has.
std::optional<std::int32_t> ReadInteger(std::string_view field) {
    const std::string_view digits = AfterBlanks(field);
    if (!AllDigits(digits) || digits.size() > MostIntegerDigits) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

// Fortran's Fw.d as RINEX writes it, signed: "-.123456789", "0.0000000".
bool IsDecimal(std::string_view field) {
    std::string_view number = AfterBlanks(field);
    if (number.starts_with('-') || number.starts_with('+')) {
        number.remove_prefix(1);
    }
    const std::size_t point = number.find(DecimalPoint);
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
           whole.size() + fraction.size() > 0;
}

NotAnEpoch Fault(std::string_view fault, const EpochLayout& layout) {
    return {std::string(fault) + " (" + std::string(layout.Name) + ")", true};
}

struct Second {
    std::int32_t Whole;
    std::int32_t Nanoseconds;
};

// The seconds field: F with up to nine digits after its point (a RINEX 3
// epoch writes seven, RINEX 2 navigation one), or I2.
std::variant<Second, NotAnEpoch> ReadSecond(std::string_view field, const EpochLayout& layout) {
    if (!layout.SecondWithFraction) {
        const std::optional<std::int32_t> whole = ReadInteger(field);
        if (!whole) {
            return Fault("segundo ilegível", layout);
        }
        return Second{*whole, 0};
    }
    const std::string_view number = AfterBlanks(field);
    const std::size_t point = number.find(DecimalPoint);
    if (point == std::string_view::npos || !IsDecimal(number) || number.starts_with('-') || number.starts_with('+')) {
        return Fault("segundo ilegível (algarismos, o ponto e a fração)", layout);
    }
    const std::string_view fraction = number.substr(point + 1);
    const std::optional<std::int32_t> nanoseconds = fraction.empty() ? 0 : decimal::NanosecondsOfDigits(fraction);
    if (!nanoseconds) {
        return Fault("mais de nove casas decimais no segundo (o limite é o nanossegundo)", layout);
    }
    const std::optional<std::int32_t> whole =
        point == 0 ? std::optional<std::int32_t>(0) : ReadInteger(number.substr(0, point));
    if (!whole) {
        return Fault("segundo ilegível (algarismos, o ponto e a fração)", layout);
    }
    return Second{*whole, *nanoseconds};
}

// The date and time of an epoch's six fields, each checked against the
// calendar and the clock; a second 60 where leapSecondAllowed.
std::variant<scales::ScaleTime, NotAnEpoch> ReadEpoch(std::string_view line, const EpochLayout& layout,
                                                      bool leapSecondAllowed) {
    for (std::size_t field = 0; field + 1 < layout.Fields.size(); ++field) {
        const Columns& here = layout.Fields[field];
        const Columns& next = layout.Fields[field + 1];
        const std::size_t gap = next.First - (here.First + here.Width);
        if (!IsBlank(Field(line, {here.First + here.Width, gap}))) {
            return Fault("campos fora das colunas do formato", layout);
        }
    }
    std::array<std::int32_t, 5> parts{};  // year, month, day, hour, minute
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::optional<std::int32_t> value = ReadInteger(Field(line, layout.Fields[part]));
        if (!value) {
            return Fault("data ou hora ilegível (cada campo em algarismos, nas colunas do formato)", layout);
        }
        parts[part] = *value;
    }
    const auto secondRead = ReadSecond(Field(line, layout.Fields[5]), layout);
    if (const auto* fault = std::get_if<NotAnEpoch>(&secondRead)) {
        return *fault;
    }
    const Second second = std::get<Second>(secondRead);
    auto [year, month, day, hour, minute] = parts;
    if (layout.TwoDigitYear) {
        year += year >= FirstTwoDigitYearOf1900s ? TwentiethCentury : TwentyFirstCentury;
    }
    if (month < 1 || month > iso::MonthsPerYear) {
        return Fault("mês fora de 1 a 12", layout);
    }
    if (day < 1 || day > iso::DaysInMonth(year, month)) {
        return Fault("dia que o mês não tem", layout);
    }
    if (hour >= gps::HoursPerDay || minute >= gps::MinutesPerHour) {
        return Fault("hora ou minuto fora do dia", layout);
    }
    const bool leapSecond = leapSecondAllowed && second.Whole == calendar::LeapSecondOfMinute;
    if (second.Whole > calendar::LastSecondOfMinute && !leapSecond) {
        return Fault(
            leapSecondAllowed ? "segundo fora de 0 a 60" : "segundo fora de 0 a 59 (a escala não tem segundo 60)",
            layout);
    }
    return scales::ScaleTime{gps::DaysFromEpoch({year, month, day}), {hour, minute, second.Whole}, second.Nanoseconds};
}

// A RINEX 2 satellite list: up to twelve A1,I2, the letter blank for GPS
// ([2.11] 5.1), the number right-justified.
bool IsSatelliteList(std::string_view list) {
    for (std::size_t start = 0; start < list.size(); start += SatelliteColumns) {
        const std::string_view satellite = list.substr(start, SatelliteColumns);
        const char system = satellite.front();
        const bool systemRead = system == Blank || (system >= 'A' && system <= 'Z');
        if (!IsBlank(satellite) && (!systemRead || !ReadInteger(satellite.substr(1)))) {
            return false;
        }
    }
    return true;
}

std::variant<LineEpoch, NotAnEpoch> ReadObservation(std::string_view line, const ObservationLayout& layout) {
    const EpochLayout& epoch = layout.Epoch;
    const std::string_view flagField = Field(line, layout.Flag);
    const std::optional<std::int32_t> flag = IsBlank(flagField) ? 0 : ReadInteger(flagField);
    if (!flag || *flag > LastEpochFlag) {
        return Fault("flag de época fora de 0 a 6", epoch);
    }
    const std::size_t epochFirst = epoch.Fields.front().First;
    const std::size_t epochEnd = epoch.Fields.back().First + epoch.Fields.back().Width;
    if (IsBlank(Field(line, {epochFirst, epochEnd - epochFirst}))) {
        return Fault(
            *flag >= FirstEventFlag && *flag <= LastEventFlag ? "registro de evento sem época" : "época em branco",
            epoch);
    }
    const auto time = ReadEpoch(line, epoch, true);
    if (const auto* fault = std::get_if<NotAnEpoch>(&time)) {
        return *fault;
    }
    const std::string_view count = Field(line, layout.Count);
    if (!IsBlank(Field(line, layout.Gap)) || (!IsBlank(count) && !ReadInteger(count))) {
        return Fault("flag ou número de satélites fora das colunas do formato", epoch);
    }
    if (!IsSatelliteList(Field(line, layout.Satellites))) {
        return Fault("lista de satélites ilegível", epoch);
    }
    const std::string_view clock = Field(line, layout.Clock);
    if (!IsBlank(clock) && !IsDecimal(clock)) {
        return Fault("deslocamento do relógio do receptor ilegível", epoch);
    }
    if (!IsBlank(Field(line, {layout.LastColumn + 1, std::string_view::npos}))) {
        return Fault("texto depois da última coluna do registro", epoch);
    }
    return LineEpoch{epoch.Kind, std::get<scales::ScaleTime>(time), std::nullopt};
}

std::variant<LineEpoch, NotAnEpoch> ReadNavigation(std::string_view line, const EpochLayout& layout,
                                                   std::optional<TimeScale> scale) {
    const auto time = ReadEpoch(line, layout, !scale || scales::FollowsLeapSeconds(*scale));
    if (const auto* fault = std::get_if<NotAnEpoch>(&time)) {
        return *fault;
    }
    return LineEpoch{layout.Kind, std::get<scales::ScaleTime>(time), scale};
}

NotAnEpoch NotOfEpochRecord() {
    return {"não é linha de época RINEX", false};
}

std::optional<TimeScale> NavigationScale(char letter) {
    const auto* found = std::ranges::find(NavigationScales, letter, &SystemScale::Letter);
    return found == NavigationScales.end() ? std::nullopt : std::optional(found->Scale);
}

}  // namespace

// The first columns tell the lines apart: ">" opens a RINEX 3 or 4 epoch
// (or a RINEX 4 navigation record's header); a system letter and a number
// open a RINEX 3 navigation record; a RINEX 2 navigation record opens with
// its satellite's number (I2) and a blank, where an observation epoch has
// a blank and its two-digit year (1X,I2.2).
std::variant<LineEpoch, NotAnEpoch> ReadEpochLine(std::string_view line) {
    if (line.starts_with('>')) {
        const std::string_view recordType = Field(line, Rinex4RecordType);
        if (std::ranges::find(Rinex4RecordTypes, recordType) != Rinex4RecordTypes.end() &&
            IsBlank(Field(line, {2, 1})) && IsBlank(Field(line, {6, 1}))) {
            return NotAnEpoch{"início de registro de navegação RINEX 4, sem época (a época está na linha seguinte)",
                              true};
        }
        return ReadObservation(line, Rinex3ObservationTail);
    }
    if (line.empty()) {
        return NotOfEpochRecord();
    }
    if (const std::optional<TimeScale> scale = NavigationScale(line.front())) {
        if (!ReadInteger(Field(line, {2, 2})) || !IsBlank(Field(line, {4, 1}))) {
            return NotOfEpochRecord();
        }
        return ReadNavigation(line, Rinex3Navigation, scale);
    }
    if (line.front() != Blank && !IsDigit(line.front())) {
        return NotOfEpochRecord();
    }
    if (IsBlank(Field(line, Rinex2ContinuationIndent)) && line.size() > Rinex2ContinuationIndent.Width &&
        IsSatelliteList(line.substr(Rinex2ContinuationIndent.Width)) && !IsBlank(line)) {
        return NotAnEpoch{"continuação da lista de satélites de uma época RINEX 2, sem época", true};
    }
    if (line.size() > 2 && line[2] == Blank && IsDigit(line[1])) {
        return ReadNavigation(line, Rinex2Navigation, std::nullopt);
    }
    const bool yearBlank = IsBlank(Field(line, Rinex2Observation.Fields[0]));
    const bool epochBlank = IsBlank(Field(line, {1, 26}));
    if (line.front() == Blank && IsBlank(Field(line, {4, 1})) && (!yearBlank || epochBlank)) {
        return ReadObservation(line, Rinex2ObservationTail);
    }
    return NotOfEpochRecord();
}

}  // namespace orbivane::formats
