#include "cli/WantedFiles.h"

#include "gnss/WeekText.h"

#include <algorithm>
#include <array>

namespace orbivane::cli {
namespace {

struct ProductContent {
    igs::Product Kind;
    fetch::Content Content;
};

constexpr std::array<ProductContent, 9> Contents{{
    {igs::Product::FinalOrbit, fetch::Content::Orbit},
    {igs::Product::RapidOrbit, fetch::Content::Orbit},
    {igs::Product::UltraRapidOrbit, fetch::Content::Orbit},
    {igs::Product::FinalClock, fetch::Content::Clock},
    {igs::Product::FinalFiveMinuteClock, fetch::Content::Clock},
    {igs::Product::RapidClock, fetch::Content::Clock},
    {igs::Product::FinalEarthRotation, fetch::Content::EarthRotation},
    {igs::Product::RapidEarthRotation, fetch::Content::EarthRotation},
    {igs::Product::UltraRapidEarthRotation, fetch::Content::EarthRotation},
}};

}  // namespace

bool ProductAsked(igs::Product product, std::span<const igs::Product> filter) {
    return filter.empty() || std::ranges::find(filter, product) != filter.end();
}

fetch::Content ContentOf(igs::Product product) {
    return std::ranges::find(Contents, product, &ProductContent::Kind)->Content;
}

// The rows of --products, in the product table's order, each issue of an
// ultra-rapid product a row.
void WantedFiles::AddProducts(std::int64_t daysFromEpoch, std::span<const igs::Product> filter) {
    for (const igs::ProductDescription& product : igs::Products()) {
        if (!product.Issued) {
            AddFile(product.Kind, daysFromEpoch, 0, filter);
            continue;
        }
        for (const std::int32_t hour : igs::UltraRapidIssueHours) {
            AddFile(product.Kind, daysFromEpoch, hour, filter);
        }
    }
}

// A file is named once its product is published for the day, under the
// naming of that day; the long ultra-rapid names of 1980-01-06 lie in no
// folder (FolderWeek -1), and no product is that old.
void WantedFiles::AddFile(igs::Product product, std::int64_t daysFromEpoch, std::int32_t issueHour,
                          std::span<const igs::Product> filter) {
    if (!ProductAsked(product, filter) || daysFromEpoch < igs::FirstIssueDay(product, issueHour)) {
        return;
    }
    const igs::ProductDay day = igs::ProductDayOf(daysFromEpoch);
    const igs::Naming naming = igs::NamingOf(product, daysFromEpoch);
    std::string folder = WeekFolder(igs::FolderWeek(product, naming, day));
    folder.pop_back();
    std::string name = igs::ProductFileName(product, naming, day, issueHour);
    if (!paths_.insert(folder + "/" + name).second) {
        return;
    }
    files_.push_back(
        {{std::string(igs::DescriptionOf(product).Key), std::move(folder), std::move(name), ContentOf(product),
          igs::FirstEpoch(product, daysFromEpoch, issueHour), igs::UsualPublication(product, daysFromEpoch, issueHour)},
         product,
         daysFromEpoch,
         issueHour});
}

std::vector<fetch::WantedFile> WantedFiles::Requests() const {
    std::vector<fetch::WantedFile> requests;
    requests.reserve(files_.size());
    for (const ListedFile& listed : files_) {
        requests.push_back(listed.File);
    }
    return requests;
}

}  // namespace orbivane::cli
