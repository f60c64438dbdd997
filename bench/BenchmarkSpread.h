#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace orbivane::bench {

// Reports the fastest and slowest repetitions beside the median. On a
// machine shared with other work the fastest shows what the code costs
// with a core to itself.
inline void AddSpread(benchmark::internal::Benchmark* registered) {
    registered->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
    registered->ComputeStatistics(
        "max", [](const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); });
}

}  // namespace orbivane::bench
