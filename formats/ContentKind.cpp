#include "formats/Columns.h"
#include "formats/SpanParts.h"

#include <array>

namespace orbivane::formats {
namespace {

struct TypeLetter {
    char Letter;
    Content Kind;
};

// RINEX's file type, the first letter after the version on the first line
// (column 21): RINEX 2.11 Table A1/A3/A10/A11 ('O' observation, 'N' GPS
// navigation, 'G' GLONASS navigation, 'H' GEO navigation), RINEX 3.04
// Table A1/A5 ('N' any navigation), RINEX 2.12 ('L' Galileo navigation),
// RINEX clock 3.02 ('C'). 'M' (meteorological data) is no kind read.
constexpr std::array<TypeLetter, 6> TypeLetters{{
    {'O', Content::Observation},
    {'N', Content::Navigation},
    {'G', Content::Navigation},
    {'H', Content::Navigation},
    {'L', Content::Navigation},
    {'C', Content::Clock},
}};

constexpr std::size_t SystemColumn = 41;
constexpr std::size_t Sp3VersionColumn = 2;

ContentHead Unknown(std::string why) {
    return {Content::Unknown, {}, ' ', ' ', std::move(why)};
}

}  // namespace

// Compact RINEX's first line: "1.0" or "3.0" in columns 1-20, "COMPACT
// RINEX FORMAT" in 21-40, the label "CRINEX VERS   / TYPE" (Hatanaka
// 2008, section 2; the compact RINEX format notes). SP3's first line
// starts "#c" or "#d" (SP3-c, Hilla 2010; SP3-d, Hilla 2016).
ContentHead RecogniseContent(std::string_view firstLine) {
    if (HasLabel(firstLine, "CRINEX VERS   / TYPE")) {
        return {Content::CompactObservation, std::string(Trimmed(Field(firstLine, 1, 20))), 'O', ' ', {}};
    }
    if (firstLine.starts_with('#') && firstLine.size() > 2 && firstLine[2] != '#') {
        const char letter = firstLine[Sp3VersionColumn - 1];
        if (letter == 'c' || letter == 'd') {
            return {Content::Orbit, std::string(1, letter), ' ', ' ', {}};
        }
        return Unknown("é um arquivo SP3 de versão '" + std::string(1, letter) + "': só SP3-c e SP3-d são lidos");
    }
    if (!HasLabel(firstLine, "RINEX VERSION / TYPE")) {
        return Unknown(
            "não é um arquivo RINEX de observação, navegação ou relógio, nem SP3: a primeira linha não é "
            "\"RINEX VERSION / TYPE\", \"CRINEX VERS   / TYPE\" nem a de um SP3");
    }
    const std::string_view fields = firstLine.substr(0, 60);
    const std::string_view version = Trimmed(Field(fields, 1, 9));
    const auto type = fields.find_first_not_of(' ', fields.find(version) + version.size());
    const char letter = type == std::string_view::npos ? ' ' : fields[type];
    for (const TypeLetter& known : TypeLetters) {
        if (known.Letter == letter) {
            const std::string_view system = Field(fields, SystemColumn, 1);
            return {known.Kind, std::string(version), letter, system.empty() ? ' ' : system.front(), {}};
        }
    }
    return Unknown("é um arquivo RINEX do tipo '" + std::string(1, letter) +
                   "': só os de observação, navegação e relógio são lidos");
}

}  // namespace orbivane::formats
