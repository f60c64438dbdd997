#include "cli/ProductListing.h"

#include "cli/DisplayWidth.h"
#include "cli/ReportColumns.h"
#include "core/IgsProducts.h"
#include "core/WeekText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view HeadStart = "Produtos IGS de ";
constexpr std::string_view HeadWeek = ", semana GPS ";
constexpr std::string_view HeadDayOfWeek = ", dia ";
constexpr std::string_view HeadDayOfYear = ", dia do ano ";
constexpr std::string_view HeadFolder = "; pasta ";
constexpr std::string_view MarkedRow = "* ";
constexpr std::string_view UnmarkedRow = "  ";
constexpr std::string_view IssueUnit = " h";
constexpr std::string_view ColumnGap = "  ";
constexpr std::string_view MarkNote = "* a emissão ultrarrápida mais recente até ";
constexpr std::size_t IssueHourDigits = 2;

struct NamingSpelling {
    igs::Naming Naming;
    std::string_view Key;
};

constexpr std::array<NamingSpelling, 2> NamingKeys{{{igs::Naming::Short, "short"}, {igs::Naming::Long, "long"}}};

// The keys of a product record, in order, and whether JSON quotes the
// value.
struct ProductColumn {
    std::string_view Key;
    bool Quoted;
};

constexpr std::array<ProductColumn, 11> Columns{{
    {"date", true},
    {"time", true},
    {"gps_week", false},
    {"gps_day_of_week", false},
    {"day_of_year", false},
    {"week_folder", true},
    {"product", true},
    {"issue_hour", false},
    {"naming", true},
    {"file_name", true},
    {"latest_issue", false},
}};

// One row of the listing: a product, its issue if it has one.
struct ProductRow {
    const igs::ProductDescription* Product;
    std::int32_t IssueHour;  // 0 for a product that is not issued
    bool Marked;
};

template <typename Visit>
void ForEachRow(const gps::GpsFields& instant, Visit visit) {
    const std::int32_t latestIssue = igs::LatestIssueHour(instant.Time.Hour);
    for (const igs::ProductDescription& product : igs::Products()) {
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
    std::string label(row.Product->Label);
    if (row.Product->Issued) {
        label.append(" ").append(ZeroPaddedDigits(row.IssueHour, IssueHourDigits)).append(IssueUnit);
    }
    return label;
}

void AppendText(const gps::GpsFields& instant, const igs::ProductDay& day, bool allNames, std::string& out) {
    out.append(HeadStart);
    AppendDate(out, instant.Date, DateStyle::Civil);
    out.push_back(' ');
    AppendTime(out, instant.Time);
    out.append(HeadWeek);
    AppendNumber(out, instant.Week);
    out.append(HeadDayOfWeek);
    AppendNumber(out, instant.DayOfWeek);
    out.append(HeadDayOfYear);
    AppendNumber(out, instant.DayOfYear);
    out.append(HeadFolder).append(WeekFolder(instant.Week)).push_back('\n');

    std::size_t widestLabel = 0;
    std::size_t widestShortName = 0;
    ForEachRow(instant, [&](const ProductRow& row) {
        widestLabel = std::max(widestLabel, DisplayWidth(RowLabel(row)));
        widestShortName = std::max(
            widestShortName, igs::ProductFileName(row.Product->Kind, igs::Naming::Short, day, row.IssueHour).size());
    });
    ForEachRow(instant, [&](const ProductRow& row) {
        const std::string label = RowLabel(row);
        out.append(row.Marked ? MarkedRow : UnmarkedRow).append(label);
        out.append(widestLabel - DisplayWidth(label), ' ').append(ColumnGap);
        if (allNames) {
            const std::string shortName =
                igs::ProductFileName(row.Product->Kind, igs::Naming::Short, day, row.IssueHour);
            out.append(shortName).append(widestShortName - shortName.size(), ' ').append(ColumnGap);
            igs::AppendProductFileName(out, row.Product->Kind, igs::Naming::Long, day, row.IssueHour);
        } else {
            igs::AppendProductFileName(out, row.Product->Kind, igs::NamingOf(row.Product->Kind, day.DaysFromEpoch), day,
                                       row.IssueHour);
        }
        out.push_back('\n');
    });
    out.append(MarkNote);
    AppendTime(out, instant.Time);
    out.push_back('\n');
}

// A record a row and naming, its values written as texts in the order of
// Columns; an empty text is JSON's null.
void AppendRecords(const gps::GpsFields& instant, const igs::ProductDay& day, bool allNames, OutputFormat format,
                   std::string& out) {
    ForEachRow(instant, [&](const ProductRow& row) {
        for (const NamingSpelling& naming : NamingKeys) {
            if (!allNames && naming.Naming != igs::NamingOf(row.Product->Kind, day.DaysFromEpoch)) {
                continue;
            }
            std::string date;
            AppendDate(date, instant.Date, DateStyle::Iso);
            std::string time;
            AppendTime(time, instant.Time);
            const std::string issue = row.Product->Issued ? std::to_string(row.IssueHour) : std::string();
            const std::array<std::string, Columns.size()> values{
                date,
                time,
                std::to_string(instant.Week),
                std::to_string(instant.DayOfWeek),
                std::to_string(instant.DayOfYear),
                WeekFolder(instant.Week),
                std::string(row.Product->Key),
                issue,
                std::string(naming.Key),
                igs::ProductFileName(row.Product->Kind, naming.Naming, day, row.IssueHour),
                row.Marked ? "true" : "false",
            };
            char separator = format == OutputFormat::Json ? '{' : '\0';
            for (std::size_t index = 0; index < values.size(); ++index) {
                if (format == OutputFormat::Csv) {
                    if (index > 0) {
                        out.push_back(',');
                    }
                    out.append(values[index]);
                    continue;
                }
                out.push_back(separator);
                separator = ',';
                out.append("\"").append(Columns[index].Key).append("\":");
                if (values[index].empty()) {
                    out.append("null");
                } else if (Columns[index].Quoted) {
                    out.append("\"").append(values[index]).append("\"");
                } else {
                    out.append(values[index]);
                }
            }
            out.append(format == OutputFormat::Json ? "}\n" : "\n");
        }
    });
}

}  // namespace

void AppendProductListing(const gps::GpsFields& instant, bool allNames, OutputFormat format, std::string& out) {
    const igs::ProductDay day = igs::ProductDayOf(instant);
    if (format == OutputFormat::Text) {
        AppendText(instant, day, allNames, out);
    } else {
        AppendRecords(instant, day, allNames, format, out);
    }
}

void AppendProductCsvHeader(std::string& out) {
    for (std::size_t index = 0; index < Columns.size(); ++index) {
        if (index > 0) {
            out.push_back(',');
        }
        out.append(Columns[index].Key);
    }
    out.push_back('\n');
}

}  // namespace orbivane::cli
