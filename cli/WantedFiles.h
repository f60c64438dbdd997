#pragma once

#include "fetch/FetchRequest.h"
#include "gnss/GpsInstant.h"
#include "gnss/IgsProducts.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace orbivane::cli {

// One file that a listing names, as --fetch asks for it: what the fetch
// needs, and the product, day and issue that its record gives.
struct ListedFile {
    fetch::WantedFile File;
    igs::Product Kind;
    std::int64_t DaysFromEpoch;  // the day whose file it is
    std::int32_t IssueHour;      // of an ultra-rapid product; 0 otherwise
};

// Takes a product, whether it was asked for by a filter of products (an
// empty filter asks for every one).
bool ProductAsked(igs::Product product, std::span<const igs::Product> filter);

// The files that the listings of a run name, in the listings' order, each
// file once however many days name it (a weekly file, an ultra-rapid
// issue that two --best instants share).
class WantedFiles {
public:
    // Takes the day of an instant and a filter of products. Adds every
    // file that --products lists for the day under the naming the IGS used
    // (rows before a product's first day name none).
    void AddProducts(std::int64_t daysFromEpoch, std::span<const igs::Product> filter);

    // Takes a file of --best and a filter. Adds it when the filter asks
    // for its product.
    void AddFile(igs::Product product, std::int64_t daysFromEpoch, std::int32_t issueHour,
                 std::span<const igs::Product> filter);

    const std::vector<ListedFile>& Files() const { return files_; }

    // The files as the fetch takes them, in order.
    std::vector<fetch::WantedFile> Requests() const;

private:
    std::vector<ListedFile> files_;
    std::set<std::string> paths_;  // "WWWW/name" of each file added
};

// Takes a product. Returns what its files hold.
fetch::Content ContentOf(igs::Product product);

}  // namespace orbivane::cli
