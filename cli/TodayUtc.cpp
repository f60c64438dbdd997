#include "cli/TodayUtc.h"

#include <chrono>

namespace orbivane::cli {

WrittenDate TodayUtc() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    return {static_cast<std::int32_t>(static_cast<unsigned>(today.day())),
            static_cast<std::int32_t>(static_cast<unsigned>(today.month())), static_cast<int>(today.year())};
}

}  // namespace orbivane::cli
