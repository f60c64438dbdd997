/*
 * Writes the best IGS orbit and clock files for one instant, as text lines or as keyed JSON and
 * CSV records. AppendBestListing picks the files once and hands the pair to either writer; both
 * name a file through the same helpers and append to the caller's string. Nothing is kept between
 * calls but the record writer, which also writes the CSV header, so header and rows have the same
 * columns.
 */
#include "cli/BestListing.h"

#include "cli/KeyedRecords.h"
#include "cli/ProductListing.h"
#include "cli/ReportColumns.h"
#include "cli/WantedFiles.h"
#include "gnss/BestProducts.h"
#include "gnss/IgsProducts.h"
#include "gnss/WeekText.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view HeadStart = "Melhores arquivos IGS para ";
constexpr std::string_view HeadPresent = ", agora ";
constexpr std::string_view UtcMark = " UTC";
constexpr std::string_view OrbitLabel = "  órbita   ";
constexpr std::string_view ClockLabel = "  relógio  ";
constexpr std::string_view NoOrbit = "nenhuma órbita publicada cobre o instante ainda";
constexpr std::string_view NoClock = "nenhum relógio publicado cobre o instante ainda";
constexpr std::string_view ClocksInTheOrbit = ": os relógios vêm no SP3)";
constexpr std::string_view NoneEver = "nenhum produto do IGS cobre dias antes de ";

// AppendRecord fills its values by position, so the order here is a contract: values[8] is
// usually_published and values[9] is url. A column moved here must be moved there too, or values
// land under the wrong key with no compile error.
constexpr std::array<KeyedColumn, 10> Columns{{
    {"date", ValueKind::Text},
    {"time", ValueKind::Text},
    {"role", ValueKind::Text},
    {"product", ValueKind::Text},
    {"issue_hour", ValueKind::Number},
    {"naming", ValueKind::Text},
    {"week_folder", ValueKind::Text},
    {"file_name", ValueKind::Text},
    {"usually_published", ValueKind::Text},
    {"url", ValueKind::Text},
}};

bool IsOrbit(igs::Product product) {
    return product == igs::Product::FinalOrbit || product == igs::Product::RapidOrbit ||
           product == igs::Product::UltraRapidOrbit;
}

std::string Label(const igs::ProductFile& file) {
    return ProductLabel(file.Kind, file.IssueHour);
}

// Takes the file's own day, so that the name, the folder and the naming key written for one file
// agree.
igs::Naming NamingOf(const igs::ProductFile& file) {
    return igs::NamingOf(file.Kind, file.DaysFromEpoch);
}

std::string FiledName(const igs::ProductFile& file, std::string_view archiveRoot) {
    // The cli:: is needed: this function hides the one of the enclosing namespace, which takes the
    // file in parts.
    return cli::FiledName(file.Kind, NamingOf(file), igs::ProductDayOf(file.DaysFromEpoch), file.IssueHour,
                          archiveRoot);
}

// The present as text shows it: "16/12/2026 14:30:00 UTC".
void AppendPresent(std::string& out, std::int64_t seconds) {
    const gps::GpsFields fields = gps::Describe(seconds);
    AppendDate(out, fields.Date, DateStyle::Civil);
    out.push_back(' ');
    AppendTime(out, fields.Time);
    out.append(UtcMark);
}

// Both bounds are accepted. The present and a publication time may lie outside them, and are then
// left out of the output instead of being turned into a date.
bool InCalendar(std::int64_t seconds) {
    return seconds >= 0 && seconds <= gps::LastSecond;
}

void AppendOrbitLine(const igs::BestFiles& best, std::string_view archiveRoot, std::string& out) {
    out.append(OrbitLabel);
    if (best.Orbit) {
        out.append(FiledName(*best.Orbit, archiveRoot)).append("  (").append(Label(*best.Orbit)).append(")");
    } else {
        out.append(NoOrbit);
    }
    out.push_back('\n');
}

void AppendClockLine(const igs::BestFiles& best, std::string_view archiveRoot, std::string& out) {
    out.append(ClockLabel);
    if (best.Clock) {
        // ClocksInTheOrbit brings its own closing parenthesis, so one ending or the other is
        // written: "(label: os relógios vêm no SP3)" or "(label)".
        out.append(FiledName(*best.Clock, archiveRoot))
            .append("  (")
            .append(Label(*best.Clock))
            .append(IsOrbit(best.Clock->Kind) ? ClocksInTheOrbit : ")");
    } else {
        out.append(NoClock);
    }
    out.push_back('\n');
}

void AppendText(const gps::GpsFields& instant, std::int32_t nanoseconds, std::int64_t present,
                const igs::BestFiles& best, std::string_view archiveRoot, std::span<const igs::Product> filter,
                std::string& out) {
    out.append(HeadStart);
    AppendDate(out, instant.Date, DateStyle::Civil);
    out.push_back(' ');
    AppendClock(out, instant.Time, nanoseconds);
    if (InCalendar(present)) {
        out.append(HeadPresent);
        AppendPresent(out, present);
    }
    out.push_back('\n');
    // Whole days are compared, so any time on the first product day goes on to the normal lines.
    // An earlier day gets the same sentence after both labels, and the filter is not consulted.
    if (instant.Seconds / gps::SecondsPerDay < igs::FirstProductDay()) {
        const iso::IsoDate first = gps::Describe(igs::FirstProductDay() * gps::SecondsPerDay).Date;
        for (const std::string_view label : {OrbitLabel, ClockLabel}) {
            out.append(label).append(NoneEver);
            AppendDate(out, first, DateStyle::Civil);
            out.push_back('\n');
        }
        return;
    }
    // A missing file has no kind to match against the filter, so its sentence is written whatever
    // the filter asks for.
    if (!best.Orbit || ProductAsked(best.Orbit->Kind, filter)) {
        AppendOrbitLine(best, archiveRoot, out);
    }
    if (!best.Clock || ProductAsked(best.Clock->Kind, filter)) {
        AppendClockLine(best, archiveRoot, out);
    }
}

void AppendRecord(const gps::GpsFields& instant, std::int32_t nanoseconds, std::string_view role,
                  const std::optional<igs::ProductFile>& file, std::string_view archiveRoot, OutputFormat format,
                  std::string& out) {
    // The values start empty. Without a file just date, time and role are filled, and positions 3
    // to 9 stay empty, which are the record's nulls.
    std::array<std::string, Columns.size()> values;
    AppendDate(values[0], instant.Date, DateStyle::Iso);
    AppendClock(values[1], instant.Time, nanoseconds);
    values[2] = role;
    if (file) {
        const igs::ProductDescription& description = igs::DescriptionOf(file->Kind);
        const igs::ProductDay day = igs::ProductDayOf(file->DaysFromEpoch);
        values[3] = description.Key;
        // Hour 0 is a real issue hour, so a product without issues gets an empty value, not 0.
        values[4] = description.Issued ? std::to_string(file->IssueHour) : std::string();
        values[5] = NamingKey(NamingOf(*file));
        values[6] = WeekFolder(igs::FolderWeek(file->Kind, NamingOf(*file), day));
        values[7] = igs::ProductFileName(file->Kind, NamingOf(*file), day, file->IssueHour);
        const std::int64_t publication = igs::UsualPublication(file->Kind, file->DaysFromEpoch, file->IssueHour);
        if (InCalendar(publication)) {
            AppendIsoUtcInstant(values[8], publication);
        }
        if (!archiveRoot.empty()) {
            values[9] = FiledName(*file, archiveRoot);
        }
    }
    BestKeyedRecords().Append(format, values, out);
}

}  // namespace

void AppendBestListing(const gps::GpsFields& instant, std::int32_t nanoseconds, std::int64_t presentSeconds,
                       std::string_view archiveRoot, std::span<const igs::Product> filter, OutputFormat format,
                       std::string& out) {
    // The choice is made before the filter, which can drop a file but not bring in the next best.
    // If the final orbit is best and the filter asks for the rapid orbit alone, no orbit is
    // listed.
    const igs::BestFiles best = igs::BestFilesFor(instant.Seconds, presentSeconds);
    if (format == OutputFormat::Text) {
        AppendText(instant, nanoseconds, presentSeconds, best, archiveRoot, filter, out);
        return;
    }
    if (!best.Orbit || ProductAsked(best.Orbit->Kind, filter)) {
        AppendRecord(instant, nanoseconds, "orbit", best.Orbit, archiveRoot, format, out);
    }
    if (!best.Clock || ProductAsked(best.Clock->Kind, filter)) {
        AppendRecord(instant, nanoseconds, "clock", best.Clock, archiveRoot, format, out);
    }
}

const KeyedRecords& BestKeyedRecords() {
    // Built at the first call and then shared. Columns has static storage, so the span given here
    // stays valid for the whole run.
    static const KeyedRecords records{std::span<const KeyedColumn>(Columns)};
    return records;
}

}  // namespace orbivane::cli
