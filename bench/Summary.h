#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orbivane::bench {

// The median of a set of timings, with its fastest and slowest.
struct Summary {
    double Median, Minimum, Maximum;
};

// Takes one value or more. Returns their median (the mean of the middle
// two for an even count), minimum and maximum.
inline Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    return {median, values.front(), values.back()};
}

}  // namespace orbivane::bench
