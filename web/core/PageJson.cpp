/*
 * Builds by concatenation the two JSON objects that the page reads: its fixed tables and the
 * reading of one typed line. String values pass through Text, which escapes and quotes them, while
 * property names are literals. The array helpers take member pointers, so one loop serves tables
 * of different row types.
 */
#include "web/core/PageJson.h"

#include "cli/FieldEscaping.h"
#include "cli/ReportColumns.h"
#include "gnss/IgsArchives.h"
#include "gnss/IgsProducts.h"
#include "gnss/IsoCalendar.h"
#include "gnss/TimeScales.h"

#include <span>
#include <string_view>

namespace orbivane::web {
namespace {

std::string Text(std::string_view text) {
    return "\"" + cli::EscapedField(cli::OutputFormat::Json, text) + "\"";
}

// Takes a table and the member functions or pointers that give each row's
// key and label. Returns the JSON array of {"key", "label"}.
template <typename Row, typename Key, typename Label>
std::string KeysAndLabels(std::span<const Row> rows, Key key, Label label) {
    std::string json = "[";
    for (const Row& row : rows) {
        // A size of 1 means that only the bracket is there, so a comma precedes each row but the
        // first; an empty table gives "[]".
        json +=
            (json.size() > 1 ? ",{\"key\":" : "{\"key\":") + Text(row.*key) + ",\"label\":" + Text(row.*label) + "}";
    }
    return json + "]";
}

template <typename Row, typename Name>
std::string Names(std::span<const Row> rows, Name name) {
    std::string json = "[";
    for (const Row& row : rows) {
        json += (json.size() > 1 ? "," : "") + Text(row.*name);
    }
    return json + "]";
}

// Returns a complete JSON value, the bare null or a quoted date, so the caller adds no quotes.
std::string ExpiryDate(const utc::LeapSecondList* list) {
    if (list == nullptr) {
        return "null";
    }
    // Expires counts seconds from the GPS epoch: dividing gives days, and the offset recounts them
    // from 1970-01-01, so 86400 gives 1980-01-07.
    std::string date;
    // As orbivane-cli's warning of an expired list writes it.
    cli::AppendDate(date, iso::CivilFromDays(list->Expires / gps::SecondsPerDay + gps::EpochDaysFromUnixEpoch),
                    cli::DateStyle::Iso);
    return Text(date);
}

}  // namespace

std::string PageFactsJson(const utc::LeapSecondList* list) {
    return "{\"labels\":" + KeysAndLabels(cli::ReportColumns(), &cli::ReportColumn::Key, &cli::ReportColumn::Label) +
           ",\"productLabels\":" +
           KeysAndLabels(igs::Products(), &igs::ProductDescription::Key, &igs::ProductDescription::Label) +
           ",\"scales\":" + Names(scales::ScaleNames(), &scales::ScaleName::Key) +
           ",\"archives\":" + Names(igs::ArchiveRoots(), &igs::ArchiveRoot::Name) +
           ",\"leapListExpiry\":" + ExpiryDate(list) + "}";
}

std::string TypedLineJson(const TypedLine& line) {
    if (!line.Error.empty()) {
        return "{\"error\":" + Text(line.Error) + "}";
    }
    // The array stays open until the return adds its bracket, which the size test relies on.
    std::string arguments = "[";
    for (const std::string& argument : line.Arguments) {
        arguments += (arguments.size() > 1 ? "," : "") + Text(argument);
    }
    return "{\"args\":" + arguments + "],\"input\":" + Text(line.Input) + ",\"command\":" + Text(line.Command) + "}";
}

}  // namespace orbivane::web
