#include "cli/FetchRecords.h"

#include "cli/FieldEscaping.h"
#include "cli/ProductListing.h"
#include "cli/ReportColumns.h"
#include "gnss/GpsInstant.h"

#include <array>
#include <cstdio>
#include <span>

namespace orbivane::cli {
namespace {

struct OutcomeSpelling {
    fetch::Outcome Outcome;
    std::string_view Key;
    std::string_view Label;  // in text
};

constexpr std::array<OutcomeSpelling, 5> Outcomes{{
    {fetch::Outcome::Fetched, "fetched", "baixado"},
    {fetch::Outcome::Present, "present", "presente"},
    {fetch::Outcome::NotYetPublished, "not_yet_published", "ainda não publicado"},
    {fetch::Outcome::NotFound, "not_found", "não encontrado"},
    {fetch::Outcome::Failed, "failed", "falhou"},
}};

constexpr std::array<KeyedColumn, 12> Columns{{
    {"date", ValueKind::Text},
    {"product", ValueKind::Text},
    {"issue_hour", ValueKind::Number},
    {"week_folder", ValueKind::Text},
    {"file_name", ValueKind::Text},
    {"path", ValueKind::Text},
    {"archive", ValueKind::Text},
    {"outcome", ValueKind::Text},
    {"bytes", ValueKind::Number},
    {"usually_published", ValueKind::Text},
    {"reason", ValueKind::Text},
    {"uncompressed_path", ValueKind::Text},
}};

constexpr std::string_view Gap = "  ";
constexpr std::string_view ReasonLead = "motivo: ";
constexpr std::string_view PublishedLead = "publicado em geral a partir de ";
constexpr std::string_view FromArchive = "de ";
constexpr std::string_view BytesUnit = " bytes";
constexpr std::string_view FilesUnit = " arquivos, ";
constexpr std::string_view MegabytesUnit = " MB";
constexpr std::string_view RateUnit = " MB/s";
constexpr double BytesPerMegabyte = 1e6;

const OutcomeSpelling& SpellingOf(fetch::Outcome outcome) {
    return *std::ranges::find(Outcomes, outcome, &OutcomeSpelling::Outcome);
}

bool InPlace(fetch::Outcome outcome) {
    return outcome == fetch::Outcome::Fetched || outcome == fetch::Outcome::Present;
}

std::string UsuallyPublished(const ListedFile& file) {
    std::string text;
    if (file.File.UsualPublication >= 0 && file.File.UsualPublication <= gps::LastSecond) {
        AppendIsoUtcInstant(text, file.File.UsualPublication);
    }
    return text;
}

// The reason as the fetch gives it, and for a file not yet published when
// it usually is.
std::string FullReason(const ListedFile& file, const fetch::FileResult& result) {
    std::string reason = result.Reason;
    if (result.Result == fetch::Outcome::NotYetPublished) {
        const std::string published = UsuallyPublished(file);
        if (!published.empty()) {
            reason.append(reason.empty() ? "" : "; ").append(PublishedLead).append(published);
        }
    }
    return reason;
}

void AppendText(const ListedFile& file, const fetch::FileResult& result, std::string& out) {
    out.append(SpellingOf(result.Result).Label).append(Gap);
    out.append(ProductLabel(file.Kind, file.IssueHour)).append(Gap);
    out.append(file.File.Folder).append("/").append(file.File.Name).append(Gap);
    out.append(result.Path);
    if (!result.Archive.empty()) {
        out.append(Gap).append(FromArchive).append(result.Archive);
    }
    if (InPlace(result.Result)) {
        out.append(Gap).append(std::to_string(result.Bytes)).append(BytesUnit);
    } else {
        out.append(Gap).append(ReasonLead).append(FullReason(file, result));
    }
    out.push_back('\n');
}

void AppendMegabytes(std::string& out, double bytes) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", bytes / BytesPerMegabyte);
    std::string number(text.data());
    std::ranges::replace(number, '.', ',');
    out.append(number);
}

}  // namespace

std::string_view OutcomeKey(fetch::Outcome outcome) {
    return SpellingOf(outcome).Key;
}

void AppendFetchRecord(const ListedFile& file, const fetch::FileResult& result, OutputFormat format, std::string& out) {
    if (format == OutputFormat::Text) {
        AppendText(file, result, out);
        return;
    }
    std::string date;
    AppendDate(date, gps::Describe(file.DaysFromEpoch * gps::SecondsPerDay).Date, DateStyle::Iso);
    const std::array<std::string, Columns.size()> values{
        date,
        file.File.Product,
        igs::DescriptionOf(file.Kind).Issued ? std::to_string(file.IssueHour) : std::string(),
        file.File.Folder + "/",
        file.File.Name,
        EscapedField(format, result.Path),
        EscapedField(format, result.Archive),
        std::string(OutcomeKey(result.Result)),
        InPlace(result.Result) ? std::to_string(result.Bytes) : std::string(),
        UsuallyPublished(file),
        EscapedField(format, FullReason(file, result)),
        result.UncompressedPath ? EscapedField(format, *result.UncompressedPath) : std::string(),
    };
    FetchKeyedRecords().Append(format, values, out);
}

const KeyedRecords& FetchKeyedRecords() {
    static const KeyedRecords records{std::span<const KeyedColumn>(Columns)};
    return records;
}

std::string ProgressLine(const fetch::Progress& progress) {
    std::string line = std::to_string(progress.FilesDone) + "/" + std::to_string(progress.FilesTotal);
    line.append(FilesUnit);
    AppendMegabytes(line, static_cast<double>(progress.Bytes));
    line.append(MegabytesUnit).append(", ");
    AppendMegabytes(line, progress.BytesPerSecond);
    line.append(RateUnit);
    if (!progress.Current.empty()) {
        line.append(": ").append(progress.Current);
    }
    return line;
}

}  // namespace orbivane::cli
