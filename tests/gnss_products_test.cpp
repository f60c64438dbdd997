#include "gnss/GpsInstant.h"
#include "gnss/WeekText.h"
#include "gnss/BestProducts.h"
#include "gnss/IgsArchives.h"
#include "gnss/IgsProducts.h"
#include "gnss/IsoCalendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace orbivane {
namespace {

using igs::Naming;
using igs::Product;

struct NamedDay {
    iso::IsoDate Date;
    Naming Style;
    std::int32_t IssueHour;
    std::vector<std::string> Names;  // in the order of igs::Products()
};

// Written by hand from the IGS's own naming, for days on both sides of
// week 2238, a week that begins in the year before, and the largest week.
const NamedDay Days[] = {
    {{2022, 11, 26},
     Naming::Short,
     18,
     {"igs22376.sp3.Z", "igr22376.sp3.Z", "igu22376_18.sp3.Z", "igs22376.clk_30s.Z", "igs22376.clk.Z", "igr22376.clk.Z",
      "igs22377.erp.Z", "igr22376.erp.Z", "igu22376_18.erp.Z"}},
    // An ultra-rapid long name starts a day before its issue.
    {{2022, 11, 27},
     Naming::Long,
     0,
     {"IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz", "IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz",
      "IGS0OPSULT_20223300000_02D_15M_ORB.SP3.gz", "IGS0OPSFIN_20223310000_01D_30S_CLK.CLK.gz",
      "IGS0OPSFIN_20223310000_01D_05M_CLK.CLK.gz", "IGS0OPSRAP_20223310000_01D_05M_CLK.CLK.gz",
      "IGS0OPSFIN_20223310000_07D_01D_ERP.ERP.gz", "IGS0OPSRAP_20223310000_01D_01D_ERP.ERP.gz",
      "IGS0OPSULT_20223300000_02D_01D_ERP.ERP.gz"}},
    // The first ultra-rapid issue under a long name.
    {{2022, 11, 28},
     Naming::Long,
     0,
     {"IGS0OPSFIN_20223320000_01D_15M_ORB.SP3.gz", "IGS0OPSRAP_20223320000_01D_15M_ORB.SP3.gz",
      "IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz", "IGS0OPSFIN_20223320000_01D_30S_CLK.CLK.gz",
      "IGS0OPSFIN_20223320000_01D_05M_CLK.CLK.gz", "IGS0OPSRAP_20223320000_01D_05M_CLK.CLK.gz",
      "IGS0OPSFIN_20223310000_07D_01D_ERP.ERP.gz", "IGS0OPSRAP_20223320000_01D_01D_ERP.ERP.gz",
      "IGS0OPSULT_20223310000_02D_01D_ERP.ERP.gz"}},
    {{2022, 11, 27},
     Naming::Short,
     12,
     {"igs22380.sp3.Z", "igr22380.sp3.Z", "igu22380_12.sp3.Z", "igs22380.clk_30s.Z", "igs22380.clk.Z", "igr22380.clk.Z",
      "igs22387.erp.Z", "igr22380.erp.Z", "igu22380_12.erp.Z"}},
    // Week 2347 began on Sunday 2024-12-29, the 364th day of a leap year;
    // the ultra-rapid issue starts on its 366th.
    {{2025, 1, 1},
     Naming::Long,
     6,
     {"IGS0OPSFIN_20250010000_01D_15M_ORB.SP3.gz", "IGS0OPSRAP_20250010000_01D_15M_ORB.SP3.gz",
      "IGS0OPSULT_20243660600_02D_15M_ORB.SP3.gz", "IGS0OPSFIN_20250010000_01D_30S_CLK.CLK.gz",
      "IGS0OPSFIN_20250010000_01D_05M_CLK.CLK.gz", "IGS0OPSRAP_20250010000_01D_05M_CLK.CLK.gz",
      "IGS0OPSFIN_20243640000_07D_01D_ERP.ERP.gz", "IGS0OPSRAP_20250010000_01D_01D_ERP.ERP.gz",
      "IGS0OPSULT_20243660600_02D_01D_ERP.ERP.gz"}},
    {{2025, 1, 1},
     Naming::Short,
     6,
     {"igs23473.sp3.Z", "igr23473.sp3.Z", "igu23473_06.sp3.Z", "igs23473.clk_30s.Z", "igs23473.clk.Z", "igr23473.clk.Z",
      "igs23477.erp.Z", "igr23473.erp.Z", "igu23473_06.erp.Z"}},
    {{1980, 1, 6},
     Naming::Short,
     0,
     {"igs00000.sp3.Z", "igr00000.sp3.Z", "igu00000_00.sp3.Z", "igs00000.clk_30s.Z", "igs00000.clk.Z", "igr00000.clk.Z",
      "igs00007.erp.Z", "igr00000.erp.Z", "igu00000_00.erp.Z"}},
    // The last day of the calendar, a Tuesday of week 112050224731.
    {{2147483647, 12, 31},
     Naming::Long,
     18,
     {"IGS0OPSFIN_21474836473650000_01D_15M_ORB.SP3.gz", "IGS0OPSRAP_21474836473650000_01D_15M_ORB.SP3.gz",
      "IGS0OPSULT_21474836473641800_02D_15M_ORB.SP3.gz", "IGS0OPSFIN_21474836473650000_01D_30S_CLK.CLK.gz",
      "IGS0OPSFIN_21474836473650000_01D_05M_CLK.CLK.gz", "IGS0OPSRAP_21474836473650000_01D_05M_CLK.CLK.gz",
      "IGS0OPSFIN_21474836473630000_07D_01D_ERP.ERP.gz", "IGS0OPSRAP_21474836473650000_01D_01D_ERP.ERP.gz",
      "IGS0OPSULT_21474836473641800_02D_01D_ERP.ERP.gz"}},
    {{2147483647, 12, 31},
     Naming::Short,
     18,
     {"igs1120502247312.sp3.Z", "igr1120502247312.sp3.Z", "igu1120502247312_18.sp3.Z", "igs1120502247312.clk_30s.Z",
      "igs1120502247312.clk.Z", "igr1120502247312.clk.Z", "igs1120502247317.erp.Z", "igr1120502247312.erp.Z",
      "igu1120502247312_18.erp.Z"}},
};

TEST(IgsProducts, EveryNameOfHandMadeDays) {
    for (const NamedDay& row : Days) {
        const igs::ProductDay day = igs::ProductDayOf(gps::DaysFromEpoch(row.Date));
        ASSERT_EQ(igs::Products().size(), row.Names.size());
        for (std::size_t index = 0; index < row.Names.size(); ++index) {
            EXPECT_EQ(igs::ProductFileName(igs::Products()[index].Kind, row.Style, day, row.IssueHour),
                      row.Names[index])
                << row.Date.Year << '-' << row.Date.Month << '-' << row.Date.Day;
        }
    }
}

// Final and rapid products carry long names from 2022-11-27 on; the
// ultra-rapid ones from the issues of 2022-11-28, the first whose content
// starts in week 2238.
TEST(IgsProducts, LongNamesFromWeek2238) {
    const std::int64_t firstLongNameDay = gps::DaysFromEpoch({2022, 11, 27});
    for (const igs::ProductDescription& product : igs::Products()) {
        const std::int64_t first = firstLongNameDay + (product.Issued ? 1 : 0);
        EXPECT_EQ(igs::NamingOf(product.Kind, 0), Naming::Short) << product.Key;
        EXPECT_EQ(igs::NamingOf(product.Kind, first - 1), Naming::Short) << product.Key;
        EXPECT_EQ(igs::NamingOf(product.Kind, first), Naming::Long) << product.Key;
        EXPECT_EQ(igs::NamingOf(product.Kind, gps::LastDay), Naming::Long) << product.Key;
    }
}

// When each product of 2022-11-30 (a Wednesday of week 2238) is usually
// published, by hand from the delays cited beside the product table, and
// the latest ultra-rapid issue of the day published by several times of
// it.
TEST(IgsProducts, UsualPublicationAndTheLatestPublishedIssue) {
    const std::int64_t day = gps::DaysFromEpoch({2022, 11, 30});
    const auto at = [](const iso::IsoDate& date, std::int64_t hour, std::int64_t minute) {
        return gps::DaysFromEpoch(date) * gps::SecondsPerDay + hour * gps::SecondsPerHour +
               minute * gps::SecondsPerMinute;
    };
    const std::tuple<Product, std::int32_t, std::int64_t> publications[] = {
        {Product::UltraRapidOrbit, 0, at({2022, 11, 30}, 3, 0)},
        {Product::UltraRapidEarthRotation, 18, at({2022, 11, 30}, 21, 0)},
        {Product::RapidOrbit, 0, at({2022, 12, 1}, 17, 0)},
        {Product::RapidClock, 0, at({2022, 12, 1}, 17, 0)},
        {Product::FinalOrbit, 0, at({2022, 12, 17}, 0, 0)},
        {Product::FinalClock, 0, at({2022, 12, 17}, 0, 0)},
        {Product::FinalFiveMinuteClock, 0, at({2022, 12, 17}, 0, 0)},
        {Product::FinalEarthRotation, 0, at({2022, 12, 17}, 0, 0)},
    };
    for (const auto& [product, hour, expected] : publications) {
        EXPECT_EQ(igs::UsualPublication(product, day, hour), expected) << static_cast<int>(product) << ' ' << hour;
    }
    const std::pair<std::int64_t, std::optional<std::int32_t>> marks[] = {
        {at({2022, 11, 30}, 2, 59), std::nullopt}, {at({2022, 11, 30}, 3, 0), 0},    {at({2022, 11, 30}, 14, 0), 6},
        {at({2022, 11, 30}, 15, 30), 12},          {at({2022, 11, 30}, 23, 59), 18}, {at({2022, 12, 1}, 1, 0), 18},
    };
    for (const auto& [instant, issue] : marks) {
        EXPECT_EQ(igs::LatestPublishedIssueHour(day, instant), issue) << instant;
    }
    // On a day of two issues, 06 h and 18 h are never the latest.
    const std::int64_t twoIssues = gps::DaysFromEpoch({2005, 6, 1});
    const std::pair<std::int64_t, std::optional<std::int32_t>> twoIssueMarks[] = {
        {at({2005, 6, 1}, 2, 59), std::nullopt},
        {at({2005, 6, 1}, 14, 0), 0},
        {at({2005, 6, 1}, 23, 0), 12},
    };
    for (const auto& [instant, issue] : twoIssueMarks) {
        EXPECT_EQ(igs::LatestPublishedIssueHour(twoIssues, instant), issue) << instant;
    }
}

// The best files for data of a few hours, two days and three weeks before
// a present of 2026-12-16 14:30 UTC, and around the edges of what the
// ultra-rapid issues cover; by hand from the usual delays.
TEST(IgsProducts, BestFilesPublishedByThePresent) {
    const auto at = [](const iso::IsoDate& date, std::int64_t hour, std::int64_t minute) {
        return gps::DaysFromEpoch(date) * gps::SecondsPerDay + hour * gps::SecondsPerHour +
               minute * gps::SecondsPerMinute;
    };
    const auto file = [](Product product, const iso::IsoDate& date, std::int32_t hour) {
        return std::optional<igs::ProductFile>(igs::ProductFile{product, gps::DaysFromEpoch(date), hour});
    };
    struct Case {
        std::int64_t Instant;
        std::int64_t Present;
        std::optional<igs::ProductFile> Orbit;
        std::optional<igs::ProductFile> Clock;
    };
    const std::int64_t present = at({2026, 12, 16}, 14, 30);
    const Case cases[] = {
        {at({2026, 12, 16}, 10, 0), present, file(Product::UltraRapidOrbit, {2026, 12, 16}, 6),
         file(Product::UltraRapidOrbit, {2026, 12, 16}, 6)},
        {at({2026, 12, 17}, 5, 59) + 59, present, file(Product::UltraRapidOrbit, {2026, 12, 16}, 6),
         file(Product::UltraRapidOrbit, {2026, 12, 16}, 6)},
        {at({2026, 12, 17}, 6, 0), present, std::nullopt, std::nullopt},
        {at({2026, 12, 14}, 14, 30), present, file(Product::RapidOrbit, {2026, 12, 14}, 0),
         file(Product::RapidClock, {2026, 12, 14}, 0)},
        {at({2026, 11, 25}, 14, 30), present, file(Product::FinalOrbit, {2026, 11, 25}, 0),
         file(Product::FinalClock, {2026, 11, 25}, 0)},
        // The rapid files of 2026-12-14 are published at 17:00 the day
        // after; a minute before, the latest issue that holds 10:00 of
        // the 14th is that of 06 h on the 15th.
        {at({2026, 12, 14}, 10, 0), at({2026, 12, 15}, 16, 59), file(Product::UltraRapidOrbit, {2026, 12, 15}, 6),
         file(Product::UltraRapidOrbit, {2026, 12, 15}, 6)},
        {at({2026, 12, 14}, 10, 0), at({2026, 12, 15}, 17, 0), file(Product::RapidOrbit, {2026, 12, 14}, 0),
         file(Product::RapidClock, {2026, 12, 14}, 0)},
        // The final 5 min clock before the first 30 s one, the week
        // before 2008-12-14.
        {at({2008, 12, 13}, 12, 0), present, file(Product::FinalOrbit, {2008, 12, 13}, 0),
         file(Product::FinalFiveMinuteClock, {2008, 12, 13}, 0)},
        {at({2008, 12, 14}, 12, 0), present, file(Product::FinalOrbit, {2008, 12, 14}, 0),
         file(Product::FinalClock, {2008, 12, 14}, 0)},
        {at({2000, 11, 5}, 0, 0), present, file(Product::FinalOrbit, {2000, 11, 5}, 0),
         file(Product::FinalFiveMinuteClock, {2000, 11, 5}, 0)},
        // Before the first clock files the final orbit's SP3 carries the
        // clocks; before the first product there is nothing.
        {at({1999, 6, 1}, 12, 0), present, file(Product::FinalOrbit, {1999, 6, 1}, 0),
         file(Product::FinalOrbit, {1999, 6, 1}, 0)},
        {at({1992, 6, 13}, 12, 0), present, std::nullopt, std::nullopt},
        // While there were two issues a day the latest is that of 00 h at
        // 10:00, and it holds the instant up to 00 h the next day, not up
        // to the 06 h that a day of four issues would reach.
        {at({2005, 6, 1}, 23, 59), at({2005, 6, 1}, 10, 0), file(Product::UltraRapidOrbit, {2005, 6, 1}, 0),
         file(Product::UltraRapidOrbit, {2005, 6, 1}, 0)},
        {at({2005, 6, 2}, 0, 0), at({2005, 6, 1}, 10, 0), std::nullopt, std::nullopt},
        {at({2005, 5, 31}, 19, 0), at({2005, 6, 1}, 10, 0), file(Product::UltraRapidOrbit, {2005, 6, 1}, 0),
         file(Product::UltraRapidOrbit, {2005, 6, 1}, 0)},
        // An instant older than the latest issue's day, while there were
        // two issues a day, lies in the issue of 00 h or 12 h after it.
        {at({2005, 5, 20}, 20, 0), at({2005, 5, 21}, 4, 0), file(Product::UltraRapidOrbit, {2005, 5, 21}, 0),
         file(Product::UltraRapidOrbit, {2005, 5, 21}, 0)},
        {at({2008, 3, 18}, 16, 0), at({2008, 3, 18}, 21, 0), file(Product::UltraRapidOrbit, {2008, 3, 18}, 18),
         file(Product::UltraRapidOrbit, {2008, 3, 18}, 18)},
        {at({2008, 3, 17}, 16, 0), at({2008, 3, 17}, 21, 0), file(Product::UltraRapidOrbit, {2008, 3, 17}, 12),
         file(Product::UltraRapidOrbit, {2008, 3, 17}, 12)},
    };
    const auto same = [](const std::optional<igs::ProductFile>& left, const std::optional<igs::ProductFile>& right) {
        return left.has_value() == right.has_value() &&
               (!left || (left->Kind == right->Kind && left->DaysFromEpoch == right->DaysFromEpoch &&
                          left->IssueHour == right->IssueHour));
    };
    for (const Case& row : cases) {
        const igs::BestFiles best = igs::BestFilesFor(row.Instant, row.Present);
        EXPECT_TRUE(same(best.Orbit, row.Orbit)) << row.Instant << ' ' << row.Present;
        EXPECT_TRUE(same(best.Clock, row.Clock)) << row.Instant << ' ' << row.Present;
    }
}

// The roots of the data centres, exactly as the sources cited beside the
// table give them.
TEST(IgsProducts, ArchiveRootsOfTheGlobalDataCentres) {
    const std::pair<const char*, const char*> roots[] = {
        {"bkg", "https://igs.bkg.bund.de/root_ftp/IGS/products/"},
        {"cddis", "https://cddis.nasa.gov/archive/gnss/products/"},
        {"esa", "ftp://gssc.esa.int/gnss/products/"},
        {"ign", "ftp://igs.ign.fr/pub/igs/products/"},
    };
    ASSERT_EQ(igs::ArchiveRoots().size(), std::size(roots));
    for (std::size_t index = 0; index < std::size(roots); ++index) {
        EXPECT_EQ(igs::ArchiveRoots()[index].Name, roots[index].first);
        EXPECT_EQ(igs::ArchiveRoots()[index].Root, roots[index].second);
        ASSERT_TRUE(igs::FindArchive(roots[index].first));
        EXPECT_EQ(igs::FindArchive(roots[index].first)->Root, roots[index].second);
    }
    for (const char* unknown : {"", "BKG", "nasa", "cddis/", "ign "}) {
        EXPECT_FALSE(igs::FindArchive(unknown)) << unknown;
    }
}

// The short orbit names agree with the ones the window builds, on every
// day on which the two calendars agree.
// The week's Sunday and the day before, which the weekly and ultra-rapid
// long names carry, on every day to 2500 and at the calendar's end.
TEST(IgsProducts, TheSundayAndTheDayBeforeOfEveryDay) {
    const auto check = [](std::int64_t days) {
        const igs::ProductDay day = igs::ProductDayOf(days);
        const iso::IsoDate sunday = iso::CivilFromDays(days - day.DayOfWeek + gps::EpochDaysFromUnixEpoch);
        const iso::IsoDate before = iso::CivilFromDays(days - 1 + gps::EpochDaysFromUnixEpoch);
        ASSERT_EQ(day.SundayYear, sunday.Year) << days;
        ASSERT_EQ(day.SundayDayOfYear, iso::DayOfYear(sunday)) << days;
        ASSERT_EQ(day.YearBefore, before.Year) << days;
        ASSERT_EQ(day.DayOfYearBefore, iso::DayOfYear(before)) << days;
    };
    for (std::int64_t days = 0; days <= gps::DaysFromEpoch({2500, 12, 31}); ++days) {
        check(days);
    }
    for (std::int64_t days = gps::LastDay - 800; days <= gps::LastDay; ++days) {
        check(days);
    }
}

struct FiledName {
    iso::IsoDate Date;
    Product Kind;
    Naming Style;
    std::int32_t IssueHour;
    const char* Path;  // the week folder and the name, as the archive lists them
};

// Written by hand from the archive's week folders: 2238/ holds the
// ultra-rapid long names dated 2022331 to 2022337 and 2239/ starts at
// IGS0OPSULT_20223380000; 2243/ holds 2023001 to 2023007; 2300/ holds
// 2024035 to 2024041. On a Sunday the ultra-rapid long names lie in the
// week before; every other name, and every short name, in its own week.
const FiledName FiledNames[] = {
    {{2010, 1, 3}, Product::UltraRapidOrbit, Naming::Short, 0, "1565/igu15650_00.sp3.Z"},
    {{2010, 1, 3}, Product::FinalEarthRotation, Naming::Short, 0, "1565/igs15657.erp.Z"},
    {{2022, 11, 27}, Product::UltraRapidOrbit, Naming::Short, 18, "2238/igu22380_18.sp3.Z"},
    {{2022, 11, 27}, Product::FinalOrbit, Naming::Long, 0, "2238/IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz"},
    {{2022, 11, 28}, Product::UltraRapidOrbit, Naming::Long, 0, "2238/IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz"},
    {{2022, 12, 3}, Product::UltraRapidOrbit, Naming::Long, 18, "2238/IGS0OPSULT_20223361800_02D_15M_ORB.SP3.gz"},
    {{2022, 12, 4}, Product::UltraRapidOrbit, Naming::Long, 0, "2238/IGS0OPSULT_20223370000_02D_15M_ORB.SP3.gz"},
    {{2022, 12, 4},
     Product::UltraRapidEarthRotation,
     Naming::Long,
     18,
     "2238/IGS0OPSULT_20223371800_02D_01D_ERP.ERP.gz"},
    {{2022, 12, 4}, Product::RapidOrbit, Naming::Long, 0, "2239/IGS0OPSRAP_20223380000_01D_15M_ORB.SP3.gz"},
    {{2022, 12, 4}, Product::FinalEarthRotation, Naming::Long, 0, "2239/IGS0OPSFIN_20223380000_07D_01D_ERP.ERP.gz"},
    {{2022, 12, 5}, Product::UltraRapidOrbit, Naming::Long, 0, "2239/IGS0OPSULT_20223380000_02D_15M_ORB.SP3.gz"},
    // A Sunday that begins a year: its ultra-rapid names are dated in the
    // year before.
    {{2023, 1, 1}, Product::UltraRapidOrbit, Naming::Long, 6, "2242/IGS0OPSULT_20223650600_02D_15M_ORB.SP3.gz"},
    {{2023, 1, 1}, Product::FinalClock, Naming::Long, 0, "2243/IGS0OPSFIN_20230010000_01D_30S_CLK.CLK.gz"},
    {{2023, 1, 2}, Product::UltraRapidEarthRotation, Naming::Long, 0, "2243/IGS0OPSULT_20230010000_02D_01D_ERP.ERP.gz"},
    {{2024, 2, 4}, Product::UltraRapidOrbit, Naming::Long, 12, "2299/IGS0OPSULT_20240341200_02D_15M_ORB.SP3.gz"},
    {{2024, 2, 5}, Product::UltraRapidOrbit, Naming::Long, 0, "2300/IGS0OPSULT_20240350000_02D_15M_ORB.SP3.gz"},
    {{2024, 2, 10}, Product::RapidClock, Naming::Long, 0, "2300/IGS0OPSRAP_20240410000_01D_05M_CLK.CLK.gz"},
    // As the BKG archive holds the final 5 min clock of 2025-02-24.
    {{2025, 2, 24}, Product::FinalFiveMinuteClock, Naming::Long, 0, "2355/IGS0OPSFIN_20250550000_01D_05M_CLK.CLK.gz"},
    {{2006, 10, 1}, Product::FinalFiveMinuteClock, Naming::Short, 0, "1395/igs13950.clk.Z"},
};

TEST(IgsProducts, EachNameInTheWeekFolderOfItsDate) {
    for (const FiledName& row : FiledNames) {
        const igs::ProductDay day = igs::ProductDayOf(gps::DaysFromEpoch(row.Date));
        EXPECT_EQ(WeekFolder(igs::FolderWeek(row.Kind, row.Style, day)) +
                      igs::ProductFileName(row.Kind, row.Style, day, row.IssueHour),
                  row.Path)
            << row.Date.Year << '-' << row.Date.Month << '-' << row.Date.Day;
    }
    EXPECT_EQ(igs::FolderWeek(Product::UltraRapidOrbit, Naming::Long, igs::ProductDayOf(0)), -1);
}

// The first day of each product, by hand from the IGS mails and archive
// holdings cited beside the product table.
TEST(IgsProducts, EachProductsFirstDay) {
    const std::pair<Product, iso::IsoDate> firstDays[] = {
        {Product::FinalOrbit, {1992, 6, 14}},
        {Product::RapidOrbit, {1996, 6, 30}},
        {Product::UltraRapidOrbit, {2000, 3, 5}},
        {Product::FinalClock, {2008, 12, 14}},
        {Product::FinalFiveMinuteClock, {2000, 11, 5}},
        {Product::RapidClock, {2000, 11, 5}},
        {Product::FinalEarthRotation, {1992, 6, 14}},
        {Product::RapidEarthRotation, {1996, 6, 30}},
        {Product::UltraRapidEarthRotation, {2000, 3, 5}},
    };
    ASSERT_EQ(igs::Products().size(), std::size(firstDays));
    for (std::size_t index = 0; index < std::size(firstDays); ++index) {
        EXPECT_EQ(igs::Products()[index].Kind, firstDays[index].first);
        EXPECT_EQ(igs::Products()[index].FirstDay, gps::DaysFromEpoch(firstDays[index].second))
            << igs::Products()[index].Key;
    }
    EXPECT_EQ(igs::FirstProductDay(), gps::DaysFromEpoch({1992, 6, 14}));

    // The ultra-rapid issues of 06 h and 18 h begin later than those of
    // 00 h and 12 h; the hour means nothing to a product not issued.
    const std::tuple<Product, std::int32_t, iso::IsoDate> issues[] = {
        {Product::UltraRapidOrbit, 0, {2000, 3, 5}},  {Product::UltraRapidOrbit, 6, {2008, 3, 18}},
        {Product::UltraRapidOrbit, 12, {2000, 3, 5}}, {Product::UltraRapidEarthRotation, 18, {2008, 3, 18}},
        {Product::RapidOrbit, 6, {1996, 6, 30}},
    };
    for (const auto& [product, hour, first] : issues) {
        EXPECT_EQ(igs::FirstIssueDay(product, hour), gps::DaysFromEpoch(first))
            << static_cast<int>(product) << ' ' << hour;
    }
}

// A long name writes its content's start, YYYYDDDHHMM after the first
// "_": read back from the name of each product and issue, on days across
// a year's end and a week's, it is the first epoch. The short names imply
// the same start: the hand-made cases are short-name days.
TEST(IgsProducts, TheFirstEpochThatTheNameGives) {
    const iso::IsoDate days[] = {{2022, 11, 28}, {2023, 1, 1}, {2024, 12, 31}, {2025, 1, 1}, {2026, 3, 11}};
    for (const iso::IsoDate& date : days) {
        const igs::ProductDay day = igs::ProductDayOf(gps::DaysFromEpoch(date));
        for (const igs::ProductDescription& product : igs::Products()) {
            for (const std::int32_t hour : igs::UltraRapidIssueHours) {
                const std::string name = igs::ProductFileName(product.Kind, Naming::Long, day, hour);
                const std::string start = name.substr(name.find('_') + 1, 11);
                const iso::IsoDate january{std::stoi(start.substr(0, 4)), 1, 1};
                const std::int64_t named =
                    (gps::DaysFromEpoch(january) + std::stoi(start.substr(4, 3)) - 1) * gps::SecondsPerDay +
                    std::stoi(start.substr(7, 2)) * gps::SecondsPerHour;
                EXPECT_EQ(igs::FirstEpoch(product.Kind, day.DaysFromEpoch, hour), named) << name;
            }
        }
    }
    const std::int64_t wednesday = gps::DaysFromEpoch({2010, 3, 10});
    const std::int64_t sunday = gps::DaysFromEpoch({2010, 3, 7});
    EXPECT_EQ(igs::FirstEpoch(Product::FinalOrbit, wednesday, 0), wednesday * gps::SecondsPerDay);
    EXPECT_EQ(igs::FirstEpoch(Product::FinalEarthRotation, wednesday, 0), sunday * gps::SecondsPerDay);
    EXPECT_EQ(igs::FirstEpoch(Product::UltraRapidOrbit, wednesday, 18),
              (wednesday - 1) * gps::SecondsPerDay + 18 * gps::SecondsPerHour);
    EXPECT_EQ(igs::FirstEpoch(Product::UltraRapidEarthRotation, 0, 6), -18 * gps::SecondsPerHour);
}

TEST(IgsProducts, WeekFolderPadsToFourDigits) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0000/"},      {9, "0009/"},
                                                          {999, "0999/"},    {2238, "2238/"},
                                                          {10000, "10000/"}, {gps::LastWeek, "112050224731/"}};
    for (const auto& [week, folder] : cases) {
        EXPECT_EQ(WeekFolder(week), folder);
    }
}

}  // namespace
}  // namespace orbivane
