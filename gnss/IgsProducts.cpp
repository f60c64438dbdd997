#include "gnss/IgsProducts.h"

#include "gnss/GpsInstant.h"
#include "gnss/IsoCalendar.h"
#include "gnss/WeekText.h"

#include <algorithm>
#include <utility>

namespace orbivane::igs {
namespace {

constexpr char WeeklyDayDigit = '7';              // stands for the day of week in a weekly product's short name
constexpr std::string_view WholeDayStart = "00";  // the HH of a product that is not issued
constexpr std::string_view StartMinutes = "00";

// How each product's two names are put together around the calendar
// values: the short name is ShortPrefix, the week, the day digit (7 for a
// weekly product), "_HH" for an issued one, ShortSuffix; the long name is
// LongPrefix, YYYYDDD (of the week's Sunday for a weekly one), HH, "00",
// LongSuffix.
struct ProductNames {
    ProductDescription Description;
    bool Weekly;
    std::string_view ShortPrefix;
    std::string_view ShortSuffix;
    std::string_view LongPrefix;
    std::string_view LongSuffix;
};

// The first day of each product, as a GPS week and day of week.
constexpr std::int64_t FirstDayOf(std::int64_t week, std::int64_t dayOfWeek) {
    return week * gps::DaysPerWeek + dayOfWeek;
}

// The first days and their sources (checked 2026-12-16; the clocks and
// the issues of 06 h and 18 h again 2026-12-17):
// - Final orbit and final ERP, week 0649 (1992-06-14): the IGS archive's
//   product holdings begin at the folder 0649/. No stored IGS mail names
//   the first igs*.sp3 or igs*7.erp file; the IGS ACC's page
//   acc.igs.org/igsacc_general.html says its orbit combinations began "in
//   late 1993", so 0649 is a lower bound.
// - Rapid orbit and rapid ERP, week 0860 (1996-06-30): IGSMAIL-1788
//   (1998-01-19) gives the accumulated IGR ERP series, "to be used with
//   IGS Rapid Orbits (igrwwwwd.sp3)", as starting "at GPS wk 860/day 0".
// - Ultra-rapid orbit and ERP, week 1052 (2000-03-05): IGSMAIL-3088
//   (2000-11-03): "The IGU products have been generated in an
//   experimental modus since GPS week 1052 ... an orbit file (sp3), an
//   Earth Rotation file"; IGSMAIL-3229 (2001-03-12) calls them official
//   "since GPS week 1052". Both say they were then issued twice a day,
//   "at 03:00 and 15:00 UTC" with a 3-hour lag: the issues of 00 h and
//   12 h.
// - Ultra-rapid issues of 06 h and 18 h, 2008-03-18 (week 1471, day 2):
//   no stored IGS mail of 2000 to 2008 announces the move to four issues a
//   day (IGSMAIL-3088 and 3229 give two issues; the later mails found,
//   such as IGSMAIL-5293 of 2006 and 5522 of 2007, name no hours). The
//   earliest source that names a 06 h or 18 h issue is the IGS ACC's log
//   acc.igs.org/igu-log.txt, "starting with 1471_2_18" on 2008-03-18; it
//   takes such issues as already made, so the real start is earlier, but
//   an issue before a confirmed day is not given as a file to fetch.
// - Rapid clock, week 1087 (2000-11-05): IGSMAIL-3087 (2000-11-03): the
//   new clock combination "will become official starting with the
//   products of GPS week 1087, day 0 (November 5, 2000)", its clocks in
//   "igrWWWWD.clk".
// - Final 5 min clock, week 1087 (2000-11-05): the same mail makes the
//   clock-RINEX files of the combination official IGS products from then
//   on (before, the trial's files lay on an ftp server in Bern);
//   IGSMAIL-5451 (2006-10-23, "Resubmission IGS FINAL Combination") names
//   the final ones, "*.clk *.cls", igsWWWWD.clk, among the final products. Under long names it is
//   IGS0OPSFIN_YYYYDDD0000_01D_05M_CLK.CLK.gz, as the BKG archive holds it
//   (igs.bkg.bund.de/root_ftp/IGS/products/2355/
//   IGS0OPSFIN_20250550000_01D_05M_CLK.CLK.gz, fetched with its SHA-256 for
//   a test fixture of a public repository, 2026-10-12).
// - Final 30 s clock, week 1510 (2008-12-14): no stored IGS mail announces
//   the first igsWWWWD.clk_30s; the earliest source that lists one is the
//   CDDIS holdings report for week 1510 (IGSREPORT-17019, 2009-01-15,
//   "igs15100-6.clk/cls/clk_30s"; that for week 1438, IGSREPORT-15393 of
//   2007-08-21, lists no clock files at all, and none in between was
//   found). IGSMAIL-5902 (2009-02-19, "Final 30s clock products modified")
//   has them in use by week 1517. The real start may be earlier; as for
//   the issues above, no earlier file is given.
// The usual delays, typical and not guaranteed (checked 2026-12-16):
// - Ultra-rapid, 3 hours after the issue's nominal time: IGSMAIL-3088 and
//   IGSMAIL-3229, "a time lag (time after the last observation used) of 3
//   hours"; the CDDIS listing of 2211/ as quoted in commaai/gnss-data pull
//   request 1 (2022): "published every 6 hours at 03, 09, 15, 21 UTC".
// - Rapid, 17 hours after the end of the day: CDDIS "Station and Satellite
//   Clock Products" (cddis.nasa.gov/Data_and_Derived_Products/GNSS/
//   clock_products.html): "a daily solution available approximately 17
//   hours after the end of the previous UTC day"; the rapid orbits and
//   ERP come from the same daily combination (IGSMAIL-3087).
// - Final, 13 days after the end of the week: the same CDDIS page, "daily
//   clock files, generated on a weekly basis approximately 13 days after
//   the end of the solution week"; the IGS ACC's final orbit reports
//   (IGSREPORT, weeks 2245, 2294, 2355 and 2385) went out 12.2 to 13.2
//   days after the week's end, that of week 2305 after 15.9.
constexpr std::int64_t FirstFourIssuesDay = FirstDayOf(1471, 2);
constexpr std::array<std::int32_t, 2> LaterIssueHours{6, 18};

constexpr std::int64_t UltraRapidLatencySeconds = 3 * gps::SecondsPerHour;
constexpr std::int64_t RapidLatencySeconds = 17 * gps::SecondsPerHour;
constexpr std::int64_t FinalLatencySeconds = 13 * gps::SecondsPerDay;

// clang-format off
constexpr std::array<ProductNames, 9> ProductTable{{
    {{Product::FinalOrbit, "final_orbit", "Órbita final", false, FirstDayOf(649, 0), LatencyStart::EndOfWeek, FinalLatencySeconds}, false, "igs", ".sp3.Z",
     "IGS0OPSFIN_", "_01D_15M_ORB.SP3.gz"},
    {{Product::RapidOrbit, "rapid_orbit", "Órbita rápida", false, FirstDayOf(860, 0), LatencyStart::EndOfDay, RapidLatencySeconds}, false, "igr", ".sp3.Z",
     "IGS0OPSRAP_", "_01D_15M_ORB.SP3.gz"},
    {{Product::UltraRapidOrbit, "ultra_rapid_orbit", "Órbita ultrarrápida", true, FirstDayOf(1052, 0), LatencyStart::Issue, UltraRapidLatencySeconds}, false, "igu",
     ".sp3.Z", "IGS0OPSULT_", "_02D_15M_ORB.SP3.gz"},
    {{Product::FinalClock, "final_clock", "Relógio final (30 s)", false, FirstDayOf(1510, 0), LatencyStart::EndOfWeek, FinalLatencySeconds}, false, "igs",
     ".clk_30s.Z", "IGS0OPSFIN_", "_01D_30S_CLK.CLK.gz"},
    {{Product::FinalFiveMinuteClock, "final_clock_5min", "Relógio final (5 min)", false, FirstDayOf(1087, 0), LatencyStart::EndOfWeek, FinalLatencySeconds}, false, "igs",
     ".clk.Z", "IGS0OPSFIN_", "_01D_05M_CLK.CLK.gz"},
    {{Product::RapidClock, "rapid_clock", "Relógio rápido (5 min)", false, FirstDayOf(1087, 0), LatencyStart::EndOfDay, RapidLatencySeconds}, false, "igr",
     ".clk.Z", "IGS0OPSRAP_", "_01D_05M_CLK.CLK.gz"},
    {{Product::FinalEarthRotation, "final_erp", "Rotação da Terra final (semanal)", false, FirstDayOf(649, 0), LatencyStart::EndOfWeek, FinalLatencySeconds}, true,
     "igs", ".erp.Z", "IGS0OPSFIN_", "_07D_01D_ERP.ERP.gz"},
    {{Product::RapidEarthRotation, "rapid_erp", "Rotação da Terra rápida", false, FirstDayOf(860, 0), LatencyStart::EndOfDay, RapidLatencySeconds}, false, "igr",
     ".erp.Z", "IGS0OPSRAP_", "_01D_01D_ERP.ERP.gz"},
    {{Product::UltraRapidEarthRotation, "ultra_rapid_erp", "Rotação da Terra ultrarrápida", true,
      FirstDayOf(1052, 0), LatencyStart::Issue, UltraRapidLatencySeconds},
     false, "igu", ".erp.Z", "IGS0OPSULT_", "_02D_01D_ERP.ERP.gz"},
}};
// clang-format on

// Room for any name: the longest prefix and suffix around a week or a year
// of up to LargestDecimalDigits, then at most a day of year (3 digits), an
// hour (2) and minutes (2); a short name's day digit, "_" and hour are
// fewer.
constexpr std::size_t LongestNameCharacters = [] {
    std::size_t longest = 0;
    for (const ProductNames& names : ProductTable) {
        longest = std::max({longest, names.ShortPrefix.size() + names.ShortSuffix.size(),
                            names.LongPrefix.size() + names.LongSuffix.size()});
    }
    return longest + LargestDecimalDigits + DayOfYearDigits + 2 + 2;
}();
static_assert(LongestNameCharacters <= LongestProductFileName);

constexpr std::array<ProductDescription, ProductTable.size()> Descriptions = [] {
    std::array<ProductDescription, ProductTable.size()> descriptions{};
    std::ranges::transform(ProductTable, descriptions.begin(), &ProductNames::Description);
    return descriptions;
}();

const ProductNames& NamesOf(Product product) {
    return *std::ranges::find(ProductTable, product, [](const ProductNames& names) { return names.Description.Kind; });
}

}  // namespace

std::span<const ProductDescription> Products() {
    return Descriptions;
}

const ProductDescription& DescriptionOf(Product product) {
    return NamesOf(product).Description;
}

std::int64_t FirstProductDay() {
    return std::ranges::min(Descriptions, {}, &ProductDescription::FirstDay).FirstDay;
}

std::int64_t FirstIssueDay(Product product, std::int32_t issueHour) {
    const ProductDescription& description = NamesOf(product).Description;
    const bool laterIssue =
        description.Issued && std::ranges::find(LaterIssueHours, issueHour) != LaterIssueHours.end();
    return laterIssue ? std::max(description.FirstDay, FirstFourIssuesDay) : description.FirstDay;
}

ProductDay ProductDayOf(std::int64_t daysFromEpoch) {
    return ProductDayOf(gps::Describe(daysFromEpoch * gps::SecondsPerDay));
}

// The Sunday and the day before lie at most six days back, in the same
// year or at the end of the one before.
ProductDay ProductDayOf(const gps::GpsFields& instant) {
    const auto earlier = [&instant](std::int32_t daysBack) {
        if (instant.DayOfYear > daysBack) {
            return std::pair{instant.Date.Year, instant.DayOfYear - daysBack};
        }
        const std::int64_t yearBefore = instant.Date.Year - 1;
        const std::int32_t daysInYearBefore =
            iso::IsLeapYear(yearBefore) ? iso::DaysPerLeapYear : iso::DaysPerCommonYear;
        return std::pair{yearBefore, daysInYearBefore + instant.DayOfYear - daysBack};
    };
    const auto [sundayYear, sundayDayOfYear] = earlier(instant.DayOfWeek);
    const auto [yearBefore, dayOfYearBefore] = earlier(1);
    return {instant.Seconds / gps::SecondsPerDay,
            instant.Week,
            instant.DayOfWeek,
            instant.Date.Year,
            instant.DayOfYear,
            sundayYear,
            sundayDayOfYear,
            yearBefore,
            dayOfYearBefore};
}

Naming NamingOf(Product product, std::int64_t daysFromEpoch) {
    const std::int64_t firstLongNameDay =
        FirstLongNameWeek * gps::DaysPerWeek + (NamesOf(product).Description.Issued ? 1 : 0);
    return daysFromEpoch < firstLongNameDay ? Naming::Short : Naming::Long;
}

std::string ProductFileName(Product product, Naming naming, const ProductDay& day, std::int32_t issueHour) {
    std::string name;
    AppendProductFileName(name, product, naming, day, issueHour);
    return name;
}

// The long name's YYYYDDDHH is the start of the content: the day itself,
// the week's Sunday for the weekly product, the day before at the issue
// hour for the ultra-rapid ones.
char* WriteProductFileName(char* out, Product product, Naming naming, const ProductDay& day, std::int32_t issueHour) {
    const ProductNames& names = NamesOf(product);
    const auto put = [&out](std::string_view piece) {
        out = std::copy(piece.begin(), piece.end(), out);
    };
    if (naming == Naming::Short) {
        put(names.ShortPrefix);
        out = WriteZeroPaddedDigits(out, day.Week, MinimumWeekDigits);
        *out++ = names.Weekly ? WeeklyDayDigit : static_cast<char>('0' + day.DayOfWeek);
        if (names.Description.Issued) {
            *out++ = '_';
            out = WriteZeroPaddedDigits(out, issueHour, 2);
        }
        put(names.ShortSuffix);
        return out;
    }
    put(names.LongPrefix);
    if (names.Weekly) {
        out = WriteZeroPaddedDigits(out, day.SundayYear, MinimumYearDigits);
        out = WriteZeroPaddedDigits(out, day.SundayDayOfYear, DayOfYearDigits);
    } else if (names.Description.Issued) {
        out = WriteZeroPaddedDigits(out, day.YearBefore, MinimumYearDigits);
        out = WriteZeroPaddedDigits(out, day.DayOfYearBefore, DayOfYearDigits);
    } else {
        out = WriteZeroPaddedDigits(out, day.Year, MinimumYearDigits);
        out = WriteZeroPaddedDigits(out, day.DayOfYear, DayOfYearDigits);
    }
    if (names.Description.Issued) {
        out = WriteZeroPaddedDigits(out, issueHour, 2);
    } else {
        put(WholeDayStart);
    }
    put(StartMinutes);
    put(names.LongSuffix);
    return out;
}

// The name is composed on the stack and appended whole: one growth of the
// output at most, as the window asks for three names at each click.
void AppendProductFileName(std::string& name, Product product, Naming naming, const ProductDay& day,
                           std::int32_t issueHour) {
    std::array<char, LongestNameCharacters> text;
    const char* const end = WriteProductFileName(text.data(), product, naming, day, issueHour);
    name.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

std::int64_t FolderWeek(Product product, Naming naming, const ProductDay& day) {
    const bool datedTheDayBefore = naming == Naming::Long && NamesOf(product).Description.Issued;
    return datedTheDayBefore && day.DayOfWeek == 0 ? day.Week - 1 : day.Week;
}

std::int64_t FirstEpoch(Product product, std::int64_t daysFromEpoch, std::int32_t issueHour) {
    const ProductNames& names = NamesOf(product);
    if (names.Weekly) {
        return daysFromEpoch / gps::DaysPerWeek * gps::DaysPerWeek * gps::SecondsPerDay;
    }
    if (names.Description.Issued) {
        return (daysFromEpoch - 1) * gps::SecondsPerDay + issueHour * gps::SecondsPerHour;
    }
    return daysFromEpoch * gps::SecondsPerDay;
}

std::int64_t UsualPublication(Product product, std::int64_t daysFromEpoch, std::int32_t issueHour) {
    const ProductDescription& description = NamesOf(product).Description;
    std::int64_t from = 0;
    switch (description.LatencyFrom) {
    case LatencyStart::Issue:
        from = daysFromEpoch * gps::SecondsPerDay + issueHour * gps::SecondsPerHour;
        break;
    case LatencyStart::EndOfDay:
        from = (daysFromEpoch + 1) * gps::SecondsPerDay;
        break;
    case LatencyStart::EndOfWeek:
        from = (daysFromEpoch / gps::DaysPerWeek + 1) * gps::DaysPerWeek * gps::SecondsPerDay;
        break;
    }
    return from + description.UsualLatencySeconds;
}

std::optional<std::int32_t> LatestPublishedIssueHour(std::int64_t daysFromEpoch, std::int64_t instantSeconds) {
    std::optional<std::int32_t> latest;
    for (const std::int32_t hour : UltraRapidIssueHours) {
        if (daysFromEpoch >= FirstIssueDay(Product::UltraRapidOrbit, hour) &&
            UsualPublication(Product::UltraRapidOrbit, daysFromEpoch, hour) <= instantSeconds) {
            latest = hour;
        }
    }
    return latest;
}

}  // namespace orbivane::igs
