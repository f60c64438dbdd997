#include "cli/FileTemplate.h"

#include "cli/CliMessages.h"
#include "cli/ShownArgument.h"
#include "cli/Utf8Decoding.h"
#include "core/CalendarConstants.h"
#include "core/WeekText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace orbivane::cli {

// Every keyword appends its value through the same signature, so that
// the expansion of a piece is one call whatever the keyword; the station
// comes along for %r, the one keyword that is not of the instant.
struct TemplateKeyword {
    std::string_view Spelling;
    bool TakesStation;
    void (*Append)(std::string& out, const gps::GpsFields& instant, std::string_view station);
};

namespace {

constexpr char KeywordMark = '%';
constexpr std::size_t TwoDigits = 2;
constexpr std::size_t DayOfWeekDigits = 1;
constexpr std::int64_t ThreeHours = 3;
constexpr std::int64_t SixHours = 6;
constexpr std::int64_t TwelveHours = 12;
constexpr std::int64_t QuarterHourMinutes = 15;
constexpr char FirstHourLetter = 'a';

std::int64_t RoundedDown(std::int64_t value, std::int64_t step) {
    return value / step * step;
}

// Longer spellings before the shorter ones that begin them (%ha before
// %h): the first that matches is the longest.
constexpr std::array<TemplateKeyword, 17> Keywords{{
    {"%ha", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, RoundedDown(instant.Time.Hour, ThreeHours), TwoDigits);
     }},
    {"%hb", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, RoundedDown(instant.Time.Hour, SixHours), TwoDigits);
     }},
    {"%hc", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, RoundedDown(instant.Time.Hour, TwelveHours), TwoDigits);
     }},
    {"%Y", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Date.Year, MinimumYearDigits);
     }},
    {"%y", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Date.Year % calendar::YearsPerCentury, TwoDigits);
     }},
    {"%m", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Date.Month, TwoDigits);
     }},
    {"%d", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Date.Day, TwoDigits);
     }},
    {"%h", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Time.Hour, TwoDigits);
     }},
    {"%M", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Time.Minute, TwoDigits);
     }},
    {"%S", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.Time.Second, TwoDigits);
     }},
    {"%n", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.DayOfYear, DayOfYearDigits);
     }},
    {"%W", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         std::array<char, LargestDecimalDigits> week;
         out.append(week.data(), WriteWeekText(week.data(), static_cast<double>(instant.Week)));
     }},
    {"%D", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, instant.DayOfWeek, DayOfWeekDigits);
     }},
    {"%H", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         out.push_back(static_cast<char>(FirstHourLetter + instant.Time.Hour));
     }},
    {"%t", false,
     [](std::string& out, const gps::GpsFields& instant, std::string_view) {
         AppendZeroPaddedDigits(out, RoundedDown(instant.Time.Minute, QuarterHourMinutes), TwoDigits);
     }},
    {"%r", true,
     [](std::string& out, const gps::GpsFields&, std::string_view station) {
         out.append(station);
     }},
    {"%%", false,
     [](std::string& out, const gps::GpsFields&, std::string_view) {
         out.push_back(KeywordMark);
     }},
}};

// A byte that is not valid UTF-8 is a character by itself, as
// ShownArgument shows it.
std::size_t CharacterLength(std::string_view bytes) {
    return std::max<std::size_t>(DecodeUtf8(bytes).Length, 1);
}

// C0, DEL and C1: each reaches a terminal as a control. A byte that is not
// valid UTF-8 is none, and is copied as it stands.
bool IsControl(std::string_view character) {
    const Utf8Character decoded = DecodeUtf8(character);
    return decoded.Length != 0 && IsControlCodePoint(decoded.CodePoint);
}

// The unknown keyword is the % and the whole character after it, if any,
// so that a keyword such as "%é" is shown as written.
std::string UnknownKeywordRefusal(std::string_view fromMark, std::size_t position) {
    const std::size_t afterMark = fromMark.size() > 1 ? CharacterLength(fromMark.substr(1)) : 0;
    return std::string(UnknownKeywordMessage) + std::to_string(position) + std::string(UnknownKeywordOfTemplate) +
           ShownArgument(fromMark.substr(0, 1 + afterMark));
}

}  // namespace

std::optional<FileTemplate> CompileTemplate(std::string_view text, bool stationGiven, std::string& refusal) {
    FileTemplate compiled;
    std::string pieceText;
    std::size_t charactersRead = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        if (rest.front() != KeywordMark) {
            const std::size_t length = CharacterLength(rest);
            if (IsControl(rest.substr(0, length))) {
                refusal = std::string(TemplateControlMessage) + ShownArgument(text);
                return std::nullopt;
            }
            pieceText.append(rest.substr(0, length));
            rest.remove_prefix(length);
            ++charactersRead;
            continue;
        }
        const auto keyword = std::ranges::find_if(
            Keywords, [rest](const TemplateKeyword& candidate) { return rest.starts_with(candidate.Spelling); });
        if (keyword == Keywords.end()) {
            refusal = UnknownKeywordRefusal(rest, charactersRead + 1);
            return std::nullopt;
        }
        if (keyword->TakesStation && !stationGiven) {
            refusal = std::string(StationKeywordWithoutStationMessage) + ShownArgument(text);
            return std::nullopt;
        }
        compiled.Pieces.push_back({std::move(pieceText), &*keyword});
        pieceText.clear();
        rest.remove_prefix(keyword->Spelling.size());
        charactersRead += keyword->Spelling.size();
    }
    compiled.Tail = std::move(pieceText);
    return compiled;
}

bool WriteExpanded(const FileTemplate& compiled, const gps::GpsFields& instant, std::string_view station,
                   BufferedOutput& out) {
    for (const TemplatePiece& piece : compiled.Pieces) {
        out.Text().append(piece.Text);
        piece.Keyword->Append(out.Text(), instant, station);
        if (!out.Pass()) {
            return false;
        }
    }
    out.Text().append(compiled.Tail);
    return out.Pass();
}

bool UsesStation(const FileTemplate& compiled) {
    return std::ranges::any_of(compiled.Pieces, [](const TemplatePiece& piece) { return piece.Keyword->TakesStation; });
}

}  // namespace orbivane::cli
