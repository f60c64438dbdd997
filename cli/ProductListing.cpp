#include "cli/ProductListing.h"

#include "cli/DisplayWidth.h"
#include "cli/KeyedRecords.h"
#include "cli/ReportColumns.h"
#include "cli/WantedFiles.h"
#include "gnss/IgsProducts.h"
#include "gnss/WeekText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view HeadStart = "Produtos IGS de ";
constexpr std::string_view HeadWeek = ", semana GPS ";
constexpr std::string_view HeadDayOfWeek = ", dia ";
constexpr std::string_view HeadDayOfYear = ", dia do ano ";
constexpr std::string_view MarkedRow = "* ";
constexpr std::string_view UnmarkedRow = "  ";
constexpr std::string_view IssueUnit = " h";
constexpr std::string_view ColumnGap = "  ";
constexpr std::string_view MarkNote = "* a emissão ultrarrápida mais recente que o IGS costuma ter publicado até ";
constexpr std::string_view UnusedNamingNote =
    "(...) um nome na forma que o IGS não usou nesse dia: nenhuma pasta o contém\n";
constexpr std::string_view NotYetPublished = "publicado a partir de ";
constexpr std::string_view NothingPublished = "Nenhum produto IGS publicado para ";
constexpr std::string_view FirstPublished = "; o primeiro é de ";

struct NamingSpelling {
    igs::Naming Naming;
    std::string_view Key;
};

constexpr std::array<NamingSpelling, 2> NamingKeys{{{igs::Naming::Short, "short"}, {igs::Naming::Long, "long"}}};

// The keys of a product record, in order.
constexpr std::array<KeyedColumn, 15> Columns{{
    {"date", ValueKind::Text},
    {"time", ValueKind::Text},
    {"gps_week", ValueKind::Number},
    {"gps_day_of_week", ValueKind::Number},
    {"day_of_year", ValueKind::Number},
    {"week_folder", ValueKind::Text},
    {"product", ValueKind::Text},
    {"issue_hour", ValueKind::Number},
    {"naming", ValueKind::Text},
    {"file_name", ValueKind::Text},
    {"latest_issue", ValueKind::Number},
    {"availability", ValueKind::Text},
    {"first_day", ValueKind::Text},
    {"usually_published", ValueKind::Text},
    {"url", ValueKind::Text},
}};

// One row of the listing: a product, its issue if it has one.
struct ProductRow {
    const igs::ProductDescription* Product;
    std::int32_t IssueHour;  // 0 for a product that is not issued
    bool Marked;
};

// Visits the rows of the products that filter asks for (WantedFiles.h),
// in the order of igs::Products(); an issue not yet published that day is
// never marked.
template <typename Visit>
void ForEachRow(const gps::GpsFields& instant, const igs::ProductDay& day, std::span<const igs::Product> filter,
                Visit visit) {
    const std::optional<std::int32_t> latestIssue = igs::LatestPublishedIssueHour(day.DaysFromEpoch, instant.Seconds);
    for (const igs::ProductDescription& product : igs::Products()) {
        if (!ProductAsked(product.Kind, filter)) {
            continue;
        }
        if (!product.Issued) {
            visit(ProductRow{&product, 0, false});
            continue;
        }
        for (const std::int32_t hour : igs::UltraRapidIssueHours) {
            visit(ProductRow{&product, hour, hour == latestIssue});
        }
    }
}

std::string RowLabel(const ProductRow& row) {
    return ProductLabel(row.Product->Kind, row.IssueHour);
}

// Whether a row's name is a file of the archive, and if not, why.
enum class Availability { File, NamingNotUsed, NotYetPublished };

constexpr std::array<std::string_view, 3> AvailabilityKeys{"file", "naming_not_used", "not_yet_published"};

Availability AvailabilityOf(const ProductRow& row, igs::Naming naming, const igs::ProductDay& day) {
    if (day.DaysFromEpoch < igs::FirstIssueDay(row.Product->Kind, row.IssueHour)) {
        return Availability::NotYetPublished;
    }
    return naming == igs::NamingOf(row.Product->Kind, day.DaysFromEpoch) ? Availability::File
                                                                         : Availability::NamingNotUsed;
}

void AppendDay(std::string& out, std::int64_t daysFromEpoch, DateStyle style) {
    AppendDate(out, gps::Describe(daysFromEpoch * gps::SecondsPerDay).Date, style);
}

// A file's name as FiledName gives it; a name that the IGS did not use
// that day between parentheses and without a folder, since no folder
// holds it.
std::string ShownName(const ProductRow& row, igs::Naming naming, const igs::ProductDay& day,
                      std::string_view archiveRoot) {
    if (AvailabilityOf(row, naming, day) == Availability::NamingNotUsed) {
        std::string shown(1, '(');
        igs::AppendProductFileName(shown, row.Product->Kind, naming, day, row.IssueHour);
        shown.push_back(')');
        return shown;
    }
    return FiledName(row.Product->Kind, naming, day, row.IssueHour, archiveRoot);
}

void AppendText(const gps::GpsFields& instant, std::int32_t nanoseconds, const igs::ProductDay& day, bool allNames,
                std::string_view archiveRoot, std::span<const igs::Product> filter, std::string& out) {
    if (day.DaysFromEpoch < igs::FirstProductDay()) {
        out.append(NothingPublished);
        AppendDate(out, instant.Date, DateStyle::Civil);
        out.append(FirstPublished);
        AppendDay(out, igs::FirstProductDay(), DateStyle::Civil);
        out.push_back('\n');
        return;
    }
    out.append(HeadStart);
    AppendDate(out, instant.Date, DateStyle::Civil);
    out.push_back(' ');
    AppendClock(out, instant.Time, nanoseconds);
    out.append(HeadWeek);
    AppendNumber(out, instant.Week);
    out.append(HeadDayOfWeek);
    AppendNumber(out, instant.DayOfWeek);
    out.append(HeadDayOfYear);
    AppendNumber(out, instant.DayOfYear);
    out.push_back('\n');

    std::size_t widestLabel = 0;
    std::size_t widestShortName = 0;
    ForEachRow(instant, day, filter, [&](const ProductRow& row) {
        widestLabel = std::max(widestLabel, DisplayWidth(RowLabel(row)));
        if (AvailabilityOf(row, igs::Naming::Short, day) != Availability::NotYetPublished) {
            widestShortName = std::max(widestShortName, ShownName(row, igs::Naming::Short, day, archiveRoot).size());
        }
    });
    bool marked = false;
    ForEachRow(instant, day, filter, [&](const ProductRow& row) {
        marked = marked || row.Marked;
        const std::string label = RowLabel(row);
        out.append(row.Marked ? MarkedRow : UnmarkedRow).append(label);
        out.append(widestLabel - DisplayWidth(label), ' ').append(ColumnGap);
        if (AvailabilityOf(row, igs::Naming::Short, day) == Availability::NotYetPublished) {
            out.append(NotYetPublished);
            AppendDay(out, igs::FirstIssueDay(row.Product->Kind, row.IssueHour), DateStyle::Civil);
        } else if (allNames) {
            const std::string shortName = ShownName(row, igs::Naming::Short, day, archiveRoot);
            out.append(shortName).append(widestShortName - shortName.size(), ' ').append(ColumnGap);
            out.append(ShownName(row, igs::Naming::Long, day, archiveRoot));
        } else {
            out.append(ShownName(row, igs::NamingOf(row.Product->Kind, day.DaysFromEpoch), day, archiveRoot));
        }
        out.push_back('\n');
    });
    if (marked) {
        out.append(MarkNote);
        AppendClock(out, instant.Time, nanoseconds);
        out.push_back('\n');
    }
    if (allNames) {
        out.append(UnusedNamingNote);
    }
}

// A record a row and naming, its values written as texts in the order of
// Columns; an empty text is JSON's null.
void AppendRecords(const gps::GpsFields& instant, std::int32_t nanoseconds, const igs::ProductDay& day, bool allNames,
                   std::string_view archiveRoot, std::span<const igs::Product> filter, OutputFormat format,
                   std::string& out) {
    ForEachRow(instant, day, filter, [&](const ProductRow& row) {
        for (const NamingSpelling& naming : NamingKeys) {
            const Availability availability = AvailabilityOf(row, naming.Naming, day);
            if (!allNames && naming.Naming != igs::NamingOf(row.Product->Kind, day.DaysFromEpoch)) {
                continue;
            }
            std::string date;
            AppendDate(date, instant.Date, DateStyle::Iso);
            std::string time;
            AppendClock(time, instant.Time, nanoseconds);
            const std::string issue = row.Product->Issued ? std::to_string(row.IssueHour) : std::string();
            const bool file = availability == Availability::File;
            const std::string folder =
                file ? WeekFolder(igs::FolderWeek(row.Product->Kind, naming.Naming, day)) : std::string();
            const std::string name = availability == Availability::NotYetPublished
                                         ? std::string()
                                         : igs::ProductFileName(row.Product->Kind, naming.Naming, day, row.IssueHour);
            std::string firstDay;
            AppendDay(firstDay, igs::FirstIssueDay(row.Product->Kind, row.IssueHour), DateStyle::Iso);
            std::string published;
            const std::int64_t publication = igs::UsualPublication(row.Product->Kind, day.DaysFromEpoch, row.IssueHour);
            if (availability != Availability::NotYetPublished && publication <= gps::LastSecond) {
                AppendIsoUtcInstant(published, publication);
            }
            const std::array<std::string, Columns.size()> values{
                date,
                time,
                std::to_string(instant.Week),
                std::to_string(instant.DayOfWeek),
                std::to_string(instant.DayOfYear),
                folder,
                std::string(row.Product->Key),
                issue,
                std::string(naming.Key),
                name,
                row.Marked ? "true" : "false",
                std::string(AvailabilityKeys[static_cast<std::size_t>(availability)]),
                firstDay,
                published,
                file && !archiveRoot.empty()
                    ? FiledName(row.Product->Kind, naming.Naming, day, row.IssueHour, archiveRoot)
                    : std::string(),
            };
            ProductKeyedRecords().Append(format, values, out);
        }
    });
}

}  // namespace

void AppendProductListing(const gps::GpsFields& instant, std::int32_t nanoseconds, bool allNames,
                          std::string_view archiveRoot, std::span<const igs::Product> filter, OutputFormat format,
                          std::string& out) {
    const igs::ProductDay day = igs::ProductDayOf(instant);
    if (format == OutputFormat::Text) {
        AppendText(instant, nanoseconds, day, allNames, archiveRoot, filter, out);
    } else {
        AppendRecords(instant, nanoseconds, day, allNames, archiveRoot, filter, format, out);
    }
}

std::string_view NamingKey(igs::Naming naming) {
    return std::ranges::find(NamingKeys, naming, &NamingSpelling::Naming)->Key;
}

std::string FiledName(igs::Product product, igs::Naming naming, const igs::ProductDay& day, std::int32_t issueHour,
                      std::string_view archiveRoot) {
    std::string name(archiveRoot);
    name.append(WeekFolder(igs::FolderWeek(product, naming, day)));
    igs::AppendProductFileName(name, product, naming, day, issueHour);
    return name;
}

std::string ProductLabel(igs::Product product, std::int32_t issueHour) {
    const igs::ProductDescription& description = igs::DescriptionOf(product);
    std::string label(description.Label);
    if (description.Issued) {
        label.append(" ").append(ZeroPaddedDigits(issueHour, 2)).append(IssueUnit);
    }
    return label;
}

void AppendIsoUtcInstant(std::string& out, std::int64_t seconds) {
    const gps::GpsFields fields = gps::Describe(seconds);
    AppendDate(out, fields.Date, DateStyle::Iso);
    out.push_back('T');
    AppendTime(out, fields.Time);
    out.push_back('Z');
}

const KeyedRecords& ProductKeyedRecords() {
    static const KeyedRecords records{std::span<const KeyedColumn>(Columns)};
    return records;
}

}  // namespace orbivane::cli
