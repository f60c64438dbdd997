#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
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

// One measure of a run, as the process benches name it.
struct MetricName {
    const char* Key;      // in "run" and "metric" lines
    const char* Heading;  // in the table
};

// Prints the table's heading of each measure's column.
inline void PrintMetricHeadings(std::span<const MetricName> names) {
    for (const MetricName& metric : names) {
        std::printf("  %36s", (std::string(metric.Heading) + ", median [min - max]").c_str());
    }
}

// Takes the samples of each measure of one row, one sample or more each.
// Prints the row's cells, "median [min - max]" each, and returns them.
template <std::size_t MetricCount>
std::array<Summary, MetricCount> PrintSummaryCells(const std::array<std::vector<double>, MetricCount>& samples) {
    std::array<Summary, MetricCount> row;
    for (std::size_t metric = 0; metric < MetricCount; ++metric) {
        row[metric] = Summarise(samples[metric]);
        std::printf("  %16.1f [%7.1f - %7.1f]", row[metric].Median, row[metric].Minimum, row[metric].Maximum);
    }
    return row;
}

// Prints "ratio LABEL/REFERENCE (medians):" and, for each measure, its
// heading and the ratio of the row's median to the reference's.
inline void PrintRatioLine(const std::string& label, const std::string& referenceLabel, std::span<const Summary> row,
                           std::span<const Summary> reference, std::span<const MetricName> names) {
    std::printf("ratio %s/%s (medians):", label.c_str(), referenceLabel.c_str());
    for (std::size_t metric = 0; metric < names.size(); ++metric) {
        std::printf(" %s %.2f%s", names[metric].Heading, row[metric].Median / reference[metric].Median,
                    metric + 1 < names.size() ? "," : "\n");
    }
}

// Prints the lines that scripts read, "metric LABEL KEY_median VALUE" and
// _min and _max for each measure, and _ratio to the reference's median
// unless reference is empty (the row is the reference).
inline void PrintMetricLines(const std::string& label, std::span<const Summary> row, std::span<const Summary> reference,
                             std::span<const MetricName> names) {
    for (std::size_t metric = 0; metric < names.size(); ++metric) {
        const char* key = names[metric].Key;
        std::printf("metric %s %s_median %.3f\n", label.c_str(), key, row[metric].Median);
        std::printf("metric %s %s_min %.3f\n", label.c_str(), key, row[metric].Minimum);
        std::printf("metric %s %s_max %.3f\n", label.c_str(), key, row[metric].Maximum);
        if (!reference.empty()) {
            std::printf("metric %s %s_ratio %.3f\n", label.c_str(), key, row[metric].Median / reference[metric].Median);
        }
    }
}

}  // namespace orbivane::bench
