#pragma once

#include "gnss/GpsInstant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::igs {

// The combined products that the IGS publishes for a day, under the short
// names of its first decades and the long names of its guidelines "Long
// Product Filenames in the IGS", used from GPS week 2238 (Sunday
// 2022-11-27) on.
//
// A long name gives the start of the file's content. An ultra-rapid
// product covers 48 hours: the 24 before its issue, observed, and the 24
// after, predicted; its short name gives the issue, its long name the
// start, a day earlier. So the issue of 2022-11-28 00 h, the first under a
// long name, is IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz, and the four
// issues of 2022-11-27 kept their short names.

// The first GPS week whose products carry long names.
inline constexpr std::int64_t FirstLongNameWeek = 2238;

enum class Naming { Short, Long };

enum class Product {
    FinalOrbit,
    RapidOrbit,
    UltraRapidOrbit,
    FinalClock,  // 30 s
    FinalFiveMinuteClock,
    RapidClock,
    FinalEarthRotation,
    RapidEarthRotation,
    UltraRapidEarthRotation,
};

// The ultra-rapid products are issued four times a day, at these hours.
inline constexpr std::array<std::int32_t, 4> UltraRapidIssueHours{0, 6, 12, 18};

// What the IGS's usual delay of a product counts from: the nominal time of
// its issue (ultra-rapid), the end of its day (rapid), or the end of its
// GPS week (final).
enum class LatencyStart { Issue, EndOfDay, EndOfWeek };

// What a product is called in JSON and CSV keys (English) and in text
// (Portuguese), whether it is issued several times a day, the first day
// for which the IGS published it, and how long after LatencyFrom the IGS
// usually publishes it (the table in IgsProducts.cpp gives the public
// source of each; the delays are typical, not guaranteed).
struct ProductDescription {
    Product Kind;
    std::string_view Key;    // "final_orbit" ...
    std::string_view Label;  // "Órbita final" ...
    bool Issued;             // the ultra-rapid products
    std::int64_t FirstDay;   // days from 1980-01-06
    LatencyStart LatencyFrom;
    std::int64_t UsualLatencySeconds;
};

// Every product, in the order of the IGS's own tables: orbits, clocks,
// Earth rotation parameters; final, rapid, ultra-rapid.
std::span<const ProductDescription> Products();

// Takes a product. Returns its description, one of Products().
const ProductDescription& DescriptionOf(Product product);

// The calendar values that the names of one day's products take.
struct ProductDay {
    std::int64_t DaysFromEpoch;    // 0 to gps::LastDay
    std::int64_t Week;             // GPS week, 0 and up
    std::int32_t DayOfWeek;        // 0 = Sunday to 6
    std::int64_t Year;             // 1980 to 2147483647
    std::int32_t DayOfYear;        // 1 to 366
    std::int64_t SundayYear;       // the year and day of year of the week's Sunday,
    std::int32_t SundayDayOfYear;  // which names the weekly products
    std::int64_t YearBefore;       // the year and day of year of the day before,
    std::int32_t DayOfYearBefore;  // on which the ultra-rapid products' content starts
};

// Returns the first day, counted from 1980-01-06, for which the IGS
// published any of its products: the earliest FirstDay of Products().
std::int64_t FirstProductDay();

// Takes a product and, for an issued product, the issue hour (one of
// UltraRapidIssueHours; ignored otherwise). Returns the first day, counted
// from 1980-01-06, for which the IGS published that file: the product's
// FirstDay, but for the ultra-rapid issues of 06 h and 18 h, which began
// when the products went from two issues a day to four: 2008-03-18, the
// earliest day a public source confirms (IgsProducts.cpp gives it).
std::int64_t FirstIssueDay(Product product, std::int32_t issueHour);

// Takes a day counted from 1980-01-06 (0 to gps::LastDay). Returns its
// values for the product names, on the ISO calendar.
ProductDay ProductDayOf(std::int64_t daysFromEpoch);

// As ProductDayOf, for the day of an instant described by gps::Describe.
ProductDay ProductDayOf(const gps::GpsFields& instant);

// Takes a product and a day counted from 1980-01-06, 0 and up. Returns the
// naming under which the IGS publishes that product of that day: long from
// week FirstLongNameWeek on, and for the ultra-rapid products from its
// second day on.
Naming NamingOf(Product product, std::int64_t daysFromEpoch);

// Takes a product, a naming, a day and, for an issued product, the issue
// hour (one of UltraRapidIssueHours; ignored otherwise). Returns the file
// name:
//   final orbit        igsWWWWD.sp3.Z       IGS0OPSFIN_YYYYDDD0000_01D_15M_ORB.SP3.gz
//   rapid orbit        igrWWWWD.sp3.Z       IGS0OPSRAP_YYYYDDD0000_01D_15M_ORB.SP3.gz
//   ultra-rapid orbit  iguWWWWD_HH.sp3.Z    IGS0OPSULT_YYYYDDDHH00_02D_15M_ORB.SP3.gz (the day before)
//   final 30 s clock   igsWWWWD.clk_30s.Z   IGS0OPSFIN_YYYYDDD0000_01D_30S_CLK.CLK.gz
//   final 5 min clock  igsWWWWD.clk.Z       IGS0OPSFIN_YYYYDDD0000_01D_05M_CLK.CLK.gz
//   rapid clock        igrWWWWD.clk.Z       IGS0OPSRAP_YYYYDDD0000_01D_05M_CLK.CLK.gz
//   final ERP          igsWWWW7.erp.Z       IGS0OPSFIN_YYYYDDD0000_07D_01D_ERP.ERP.gz (the week's Sunday)
//   rapid ERP          igrWWWWD.erp.Z       IGS0OPSRAP_YYYYDDD0000_01D_01D_ERP.ERP.gz
//   ultra-rapid ERP    iguWWWWD_HH.erp.Z    IGS0OPSULT_YYYYDDDHH00_02D_01D_ERP.ERP.gz (the day before)
// WWWW is the week with at least four digits, never cut; YYYY the year
// with at least four; DDD three digits; HH two. A long name is well
// formed for the day 1980-01-06 too, though the IGS gave none then.
std::string ProductFileName(Product product, Naming naming, const ProductDay& day, std::int32_t issueHour);

// Room for any name that ProductFileName returns.
inline constexpr std::size_t LongestProductFileName = 64;

// As ProductFileName, written at out, which has room for
// LongestProductFileName characters; returns the end of the name.
char* WriteProductFileName(char* out, Product product, Naming naming, const ProductDay& day, std::int32_t issueHour);

// As ProductFileName, appended to out.
void AppendProductFileName(std::string& out, Product product, Naming naming, const ProductDay& day,
                           std::int32_t issueHour);

// Takes a product, a naming and a day. Returns the GPS week of the date
// that the name carries, in whose folder the archive files it: the day's
// own week, except for an ultra-rapid long name, dated the day before and
// so, on a Sunday, filed in the week before (from 2022-12-04 on). -1 for
// the long ultra-rapid names of 1980-01-06, which name a day before GPS
// time and lie in no folder.
std::int64_t FolderWeek(Product product, Naming naming, const ProductDay& day);

// Takes a product, a day counted from 1980-01-06 (0 to gps::LastDay) and,
// for an issued product, the issue hour. Returns the first epoch of the
// file's content that its name implies, in seconds from 1980-01-06
// 00:00:00 GPS time (an SP3 file's epochs are GPS time): the day's 00:00
// for a daily product, the week's Sunday 00:00 for the weekly final ERP,
// the issue hour of the day before for an ultra-rapid one (its 48 hours
// start 24 hours before its issue). Both names say the same: a long name
// writes this start, a short one implies it. Negative for the ultra-rapid
// issues of 1980-01-06.
std::int64_t FirstEpoch(Product product, std::int64_t daysFromEpoch, std::int32_t issueHour);

// Takes a product, a day counted from 1980-01-06 (0 to gps::LastDay) and,
// for an issued product, the issue hour. Returns when the IGS usually
// publishes that file, in seconds from 1980-01-06 00:00:00 UTC on the
// clock of the day (leap seconds not counted): the ultra-rapid issue of
// 12 h three hours after 12 h, a rapid file 17 hours after the end of its
// day, a final one 13 days after the end of its week.
std::int64_t UsualPublication(Product product, std::int64_t daysFromEpoch, std::int32_t issueHour);

// Takes a day counted from 1980-01-06 and an instant, in seconds from
// 1980-01-06 00:00:00 on the same clock as UsualPublication. Returns the
// latest ultra-rapid issue hour of that day usually published by the
// instant, or nothing when none is: on the day itself 14:00 gives 6,
// 15:30 gives 12, 02:00 nothing. Only issues published for that day
// count (FirstIssueDay): 14:00 gives 0 on a day of two issues.
std::optional<std::int32_t> LatestPublishedIssueHour(std::int64_t daysFromEpoch, std::int64_t instantSeconds);

}  // namespace orbivane::igs
