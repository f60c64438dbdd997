#include "cli/DayReport.h"

namespace orbivane::cli {

DayReport DescribeDay(const DateTimeInput& accepted) {
    DayReport report{accepted, CalculateGpsTime(accepted), 0, {}, std::nullopt};
    BuildOrbitProductNames(report.Result);
    report.ModifiedJulianDay = ModifiedJulianDay(report.Result);
    report.WeekFolder = WeekFolder(report.Result);
    report.LongNames = BuildIgsLongNames(accepted.Year, report.Result);
    return report;
}

}  // namespace orbivane::cli
