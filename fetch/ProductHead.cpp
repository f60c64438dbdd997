#include "fetch/ProductHead.h"

#include "gnss/CalendarConstants.h"
#include "gnss/IsoCalendar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace orbivane::fetch {
namespace {

// No product's first line is longer; a longer line is no product's.
constexpr std::size_t LongestLine = 128;

// What each content is called in a reason.
constexpr std::array<std::pair<Content, std::string_view>, 3> ContentNames{{
    {Content::Orbit, "uma órbita SP3"},
    {Content::Clock, "um arquivo de relógio RINEX"},
    {Content::EarthRotation, "um arquivo ERP do IGS"},
}};

std::string_view NameOf(Content content) {
    return std::ranges::find(ContentNames, content, &std::pair<Content, std::string_view>::first)->second;
}

// SP3 line 1 (SP3-a of 1991 to SP3-d of 2016 share it): "#", the version
// letter, P or V, then the first epoch, each field at a fixed column
// (IGS, "The Extended Standard Product 3 Orbit Format (SP3-d)", 2016,
// line 1; the older versions' documents give the same columns).
constexpr std::string_view Sp3Versions = "abcd";
constexpr std::string_view Sp3Modes = "PV";
struct Field {
    std::size_t Start;  // 0-based column
    std::size_t Width;
};
constexpr Field Sp3Year{3, 4};
constexpr Field Sp3Month{8, 2};
constexpr Field Sp3Day{11, 2};
constexpr Field Sp3Hour{14, 2};
constexpr Field Sp3Minute{17, 2};
constexpr Field Sp3Second{20, 11};

// RINEX clock, line 1 (RINEX clock 2.00 to 3.04): the header label in
// columns 61-80, the file type "C" in column 21.
constexpr Field RinexLabel{60, 20};
constexpr std::string_view RinexVersionLabel = "RINEX VERSION / TYPE";
constexpr std::size_t RinexTypeColumn = 20;
constexpr char RinexClockType = 'C';

// SP3's last line (SP3-d, "EOF" in columns 1-3, the end of the file);
// blanks and line ends after it are let pass. The tail kept holds it and
// the line end before it.
constexpr std::string_view Sp3End = "\nEOF";
constexpr std::size_t TailBytes = 32;
constexpr std::string_view LineBlanks = " \t\r\n";

// IGS ERP, line 1 (IGS ERP format version 2, igscb's erp.txt): the format
// version, in upper or lower case.
constexpr std::string_view ErpFirstLine = "version 2";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view FieldOf(std::string_view line, Field field) {
    return line.size() < field.Start ? std::string_view() : Trimmed(line.substr(field.Start, field.Width));
}

std::optional<std::int64_t> IntegerOf(std::string_view line, Field field) {
    const std::string_view text = FieldOf(line, field);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Content> ContentOf(std::string_view line) {
    if (line.size() >= 3 && line[0] == '#' && Sp3Versions.find(line[1]) != std::string_view::npos &&
        Sp3Modes.find(line[2]) != std::string_view::npos) {
        return Content::Orbit;
    }
    if (line.size() > RinexTypeColumn && FieldOf(line, RinexLabel) == RinexVersionLabel &&
        line[RinexTypeColumn] == RinexClockType) {
        return Content::Clock;
    }
    const std::string_view trimmed = Trimmed(line);
    if (std::ranges::equal(trimmed, ErpFirstLine, [](char a, char b) { return std::tolower(a) == b; })) {
        return Content::EarthRotation;
    }
    return std::nullopt;
}

// An SP3 epoch: its whole seconds from 1980-01-06 00:00:00, and whether
// the seconds' field (F11.8) has no fraction, as a product's start has.
struct Sp3Epoch {
    std::int64_t Seconds;
    bool WholeSecond;
};

// Returns the epoch of line 1, or nothing when its fields make no instant.
std::optional<Sp3Epoch> Sp3FirstEpoch(std::string_view line) {
    const auto year = IntegerOf(line, Sp3Year);
    const auto month = IntegerOf(line, Sp3Month);
    const auto day = IntegerOf(line, Sp3Day);
    const auto hour = IntegerOf(line, Sp3Hour);
    const auto minute = IntegerOf(line, Sp3Minute);
    const std::string_view seconds = FieldOf(line, Sp3Second);
    const std::size_t point = seconds.find('.');
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : seconds.substr(point + 1);
    const std::string_view whole = seconds.substr(0, point);
    std::int64_t second = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), second);
    if (!year || !month || !day || !hour || !minute || whole.empty() || error != std::errc() ||
        end != whole.data() + whole.size() || fraction.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const iso::IsoDate date{*year, static_cast<std::int32_t>(*month), static_cast<std::int32_t>(*day)};
    if (*month < 1 || *month > calendar::MonthsPerYear || !iso::IsExistingDate(date) || *hour < 0 ||
        *hour > calendar::LastHourOfDay || *minute < 0 || *minute > calendar::LastMinuteOfHour || second < 0 ||
        second > calendar::LeapSecondOfMinute) {
        return std::nullopt;
    }
    const std::int64_t gpsEpochDay =
        iso::DaysFromCivil({calendar::GpsEpochYear, calendar::GpsEpochMonth, calendar::GpsEpochDay});
    return Sp3Epoch{(iso::DaysFromCivil(date) - gpsEpochDay) * calendar::SecondsPerDay +
                        *hour * calendar::SecondsPerHour + *minute * calendar::SecondsPerMinute + second,
                    fraction.find_first_not_of('0') == std::string_view::npos};
}

// An instant in seconds from 1980-01-06 00:00:00 as "2024-03-10 00:00:00".
std::string EpochText(std::int64_t seconds) {
    const std::int64_t gpsEpochDay =
        iso::DaysFromCivil({calendar::GpsEpochYear, calendar::GpsEpochMonth, calendar::GpsEpochDay});
    const std::int64_t days = seconds >= 0 ? seconds / calendar::SecondsPerDay
                                           : -((-seconds + calendar::SecondsPerDay - 1) / calendar::SecondsPerDay);
    const std::int64_t ofDay = seconds - days * calendar::SecondsPerDay;
    const iso::IsoDate date = iso::CivilFromDays(gpsEpochDay + days);
    std::array<char, 48> text{};
    const int length = std::snprintf(
        text.data(), text.size(), "%04lld-%02d-%02d %02lld:%02lld:%02lld", static_cast<long long>(date.Year),
        date.Month, date.Day, static_cast<long long>(ofDay / calendar::SecondsPerHour),
        static_cast<long long>(ofDay / calendar::SecondsPerMinute % calendar::MinutesPerHour),
        static_cast<long long>(ofDay % calendar::SecondsPerMinute));
    return {text.data(), static_cast<std::size_t>(std::max(length, 0))};
}

}  // namespace

void ProductHead::Add(std::span<const std::byte> bytes) {
    const auto last = bytes.last(std::min(bytes.size(), TailBytes));
    Tail.append(reinterpret_cast<const char*>(last.data()), last.size());
    Tail.erase(0, Tail.size() - std::min(Tail.size(), TailBytes));
    for (const std::byte byte : bytes) {
        if (Ended || Line.size() == LongestLine) {
            return;
        }
        const char character = static_cast<char>(byte);
        if (character == '\n') {
            Ended = true;
            return;
        }
        Line += character;
    }
}

std::optional<std::string> ProductHead::Check(const WantedFile& wanted) const {
    const std::string_view line = !Line.empty() && Line.back() == '\r'
                                      ? std::string_view(Line).substr(0, Line.size() - 1)
                                      : std::string_view(Line);
    if (line.empty() && !Ended) {
        return "o conteúdo do arquivo está vazio";
    }
    const std::optional<Content> found = ContentOf(line);
    if (!found) {
        return "o conteúdo não é " + std::string(NameOf(wanted.Kind));
    }
    if (*found != wanted.Kind) {
        return "o conteúdo é " + std::string(NameOf(*found)) + ", não " + std::string(NameOf(wanted.Kind));
    }
    if (wanted.Kind != Content::Orbit) {
        return std::nullopt;
    }
    const std::optional<Sp3Epoch> start = Sp3FirstEpoch(line);
    if (!start) {
        return std::string("a primeira época da órbita não pôde ser lida");
    }
    if (start->Seconds != wanted.FirstEpoch || !start->WholeSecond) {
        return "a órbita começa em " + EpochText(start->Seconds) + ", não em " + EpochText(wanted.FirstEpoch) +
               " como diz o nome";
    }
    const std::string_view tail = std::string_view(Tail).substr(0, Tail.find_last_not_of(LineBlanks) + 1);
    if (!tail.ends_with(Sp3End)) {
        return std::string("a órbita não termina na linha EOF: o arquivo está truncado");
    }
    return std::nullopt;
}

}  // namespace orbivane::fetch
