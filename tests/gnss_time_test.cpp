#include "gnss/DecimalFraction.h"
#include "gnss/GpsInstant.h"
#include "gnss/LeapSeconds.h"
#include "gnss/TimeScales.h"
#include "support/IersList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace orbivane {
namespace {

using scales::TimeScale;

// ---------------------------------------------------------------------------
// Decimal fractions.

TEST(DecimalFraction, NanosecondsReadAndWrittenExactly) {
    const std::pair<const char*, std::optional<std::int32_t>> reads[] = {
        {"5", 500000000}, {"789", 789000000}, {"000000001", 1}, {"999999999", 999999999},
        {"0", 0},         {"1234567890", {}}, {"", {}},         {"5a", {}},
    };
    for (const auto& [digits, expected] : reads) {
        EXPECT_EQ(decimal::NanosecondsOfDigits(digits), expected) << digits;
    }
    const std::pair<std::int32_t, const char*> writes[] = {
        {0, ""}, {500000000, ".5"}, {789000000, ".789"}, {1, ".000000001"}, {999999999, ".999999999"}};
    for (const auto& [nanoseconds, expected] : writes) {
        std::string out;
        decimal::AppendNanoseconds(out, nanoseconds);
        EXPECT_EQ(out, expected) << nanoseconds;
    }
}

// A share of a day in nanoseconds: the shortest fraction reads back as the
// same share, and one digit fewer would not (a digit more would be waste).
TEST(DecimalFraction, ShortestFractionReadsBackAsTheSameShare) {
    constexpr std::int64_t Day = 86400LL * decimal::NanosecondsPerSecond;
    const std::pair<std::int64_t, const char*> cases[] = {
        {Day / 2, ".5"},
        {Day / 4, ".25"},
        {1, ".00000000000001"},  // 1.157e-14 day: 14 digits reach it
        {Day - 1, ".99999999999999"},
        {43200LL * decimal::NanosecondsPerSecond + 1, ".50000000000001"},
    };
    for (const auto& [share, expected] : cases) {
        std::string out;
        decimal::AppendShortestFraction(out, share, Day);
        EXPECT_EQ(out, expected) << share;
        EXPECT_EQ(decimal::ShareOfDigits(out.substr(1), Day), share) << share;
    }
    std::mt19937_64 random(20261216);
    for (const std::int64_t whole : {Day, Day + decimal::NanosecondsPerSecond, 366 * Day, std::int64_t{7}}) {
        std::uniform_int_distribution<std::int64_t> shares(1, whole - 1);
        for (int draw = 0; draw < 2000; ++draw) {
            const std::int64_t share = shares(random);
            std::string out;
            decimal::AppendShortestFraction(out, share, whole);
            const std::string digits = out.substr(1);
            ASSERT_EQ(decimal::ShareOfDigits(digits, whole), share) << share << '/' << whole;
            if (digits.size() > 1) {
                const std::string shorter = digits.substr(0, digits.size() - 1);
                const std::string rounded = std::to_string(std::stoll(shorter) + 1);
                EXPECT_NE(decimal::ShareOfDigits(shorter, whole), share) << out;
                if (rounded.size() == shorter.size()) {
                    EXPECT_NE(
                        decimal::ShareOfDigits(std::string(shorter.size() - rounded.size(), '0') + rounded, whole),
                        share)
                        << out;
                }
            }
        }
    }
    EXPECT_EQ(decimal::ShareOfDigits("999999999999999999999999", Day), Day);  // rounds up to the whole
    EXPECT_EQ(decimal::ShareOfDigits("5", 7), 4);                             // 3.5 rounds half up
}

// ---------------------------------------------------------------------------
// Time scales.

utc::LeapSecondList IersList() {
    return utc::ParseLeapSecondsList(testing_support::IersList).List.value_or(utc::LeapSecondList{});
}

gps::Instant At(const iso::IsoDate& date, const gps::TimeOfDay& time, std::int32_t nanoseconds = 0) {
    return {gps::SecondsSinceEpoch(gps::DaysFromEpoch(date), time), nanoseconds};
}

struct ScaleCase {
    TimeScale Scale;
    gps::Instant Gps;
    iso::IsoDate Date;  // on the scale
    gps::TimeOfDay Time;
    std::int32_t Nanoseconds;
};

// Each relation by hand from its definition, at 2017-01-01, across the
// leap second inserted before it (GPS - UTC 17 s, then 18 s).
TEST(TimeScales, EachScaleAgainstGpsTime) {
    const utc::LeapSecondList list = IersList();
    const gps::Instant noon = At({2022, 11, 27}, {12, 0, 0});
    const ScaleCase cases[] = {
        {TimeScale::Gps, noon, {2022, 11, 27}, {12, 0, 0}, 0},
        {TimeScale::Galileo, noon, {2022, 11, 27}, {12, 0, 0}, 0},
        {TimeScale::Qzss, noon, {2022, 11, 27}, {12, 0, 0}, 0},
        {TimeScale::Tai, noon, {2022, 11, 27}, {12, 0, 19}, 0},
        {TimeScale::Tt, noon, {2022, 11, 27}, {12, 0, 51}, 184000000},
        {TimeScale::BeiDou, noon, {2022, 11, 27}, {11, 59, 46}, 0},
        {TimeScale::Utc, noon, {2022, 11, 27}, {11, 59, 42}, 0},
        {TimeScale::Glonass, noon, {2022, 11, 27}, {14, 59, 42}, 0},
        {TimeScale::Glonass, At({2022, 11, 27}, {21, 0, 18}, 5), {2022, 11, 28}, {0, 0, 0}, 5},
        // The inserted second: 23:59:60 UTC, 02:59:60 in Moscow.
        {TimeScale::Utc, At({2017, 1, 1}, {0, 0, 17}, 500000000), {2016, 12, 31}, {23, 59, 60}, 500000000},
        {TimeScale::Glonass, At({2017, 1, 1}, {0, 0, 17}, 500000000), {2017, 1, 1}, {2, 59, 60}, 500000000},
        {TimeScale::Utc, At({2017, 1, 1}, {0, 0, 18}), {2017, 1, 1}, {0, 0, 0}, 0},
        {TimeScale::Glonass, At({2017, 1, 1}, {0, 0, 16}, 999999999), {2017, 1, 1}, {2, 59, 59}, 999999999},
        // Before BeiDou's count and at GPS time's first instant.
        {TimeScale::BeiDou, {0, 0}, {1980, 1, 5}, {23, 59, 46}, 0},
        {TimeScale::Tt, {0, 900000000}, {1980, 1, 6}, {0, 0, 52}, 84000000},
    };
    for (const ScaleCase& row : cases) {
        const std::string name(scales::NameOf(row.Scale));
        const std::optional<scales::ScaleTime> onScale = scales::ScaleTimeOf(row.Scale, row.Gps, &list);
        ASSERT_TRUE(onScale) << name;
        EXPECT_EQ(onScale->DaysFromEpoch, gps::DaysFromEpoch(row.Date)) << name << ' ' << row.Gps.Seconds;
        EXPECT_EQ(onScale->Time.Hour, row.Time.Hour) << name << ' ' << row.Gps.Seconds;
        EXPECT_EQ(onScale->Time.Minute, row.Time.Minute) << name << ' ' << row.Gps.Seconds;
        EXPECT_EQ(onScale->Time.Second, row.Time.Second) << name << ' ' << row.Gps.Seconds;
        EXPECT_EQ(onScale->Nanoseconds, row.Nanoseconds) << name << ' ' << row.Gps.Seconds;
        const scales::GpsOfScaleResult back = scales::GpsOfScaleTime(row.Scale, *onScale, &list);
        ASSERT_EQ(back.Reading, scales::ScaleReading::Accepted) << name;
        EXPECT_EQ(back.Gps, row.Gps) << name;
    }
}

TEST(TimeScales, RefusalsAndTheDaysOfScalesWithLeapSeconds) {
    const utc::LeapSecondList list = IersList();
    const std::int64_t lastOf2016 = gps::DaysFromEpoch({2016, 12, 31});
    EXPECT_EQ(scales::GpsOfScaleTime(TimeScale::Glonass, {lastOf2016, {2, 59, 60}, 0}, &list).Reading,
              scales::ScaleReading::NoSuchSecond);
    EXPECT_EQ(scales::GpsOfScaleTime(TimeScale::Utc, {lastOf2016 - 1, {23, 59, 60}, 0}, &list).Reading,
              scales::ScaleReading::NoSuchSecond);
    EXPECT_EQ(scales::GpsOfScaleTime(TimeScale::Utc, {lastOf2016, {12, 0, 0}, 0}, nullptr).Reading,
              scales::ScaleReading::NoList);
    EXPECT_FALSE(scales::ScaleTimeOf(TimeScale::Glonass, {0, 0}, nullptr));
    EXPECT_TRUE(scales::ScaleTimeOf(TimeScale::Tai, {0, 0}, nullptr));

    // A day with an inserted second is a second longer, in UTC from
    // midnight to midnight and in GLONASS time from 03:00 UTC... to 03:00.
    for (const TimeScale scale : {TimeScale::Utc, TimeScale::Glonass}) {
        const auto start = scales::StartOfScaleDay(scale, lastOf2016 + (scale == TimeScale::Glonass ? 1 : 0), &list);
        const auto next = scales::StartOfScaleDay(scale, lastOf2016 + (scale == TimeScale::Glonass ? 2 : 1), &list);
        ASSERT_TRUE(start && next);
        EXPECT_EQ(scales::NanosecondsBetween(*start, *next), 86401LL * decimal::NanosecondsPerSecond)
            << scales::NameOf(scale);
    }
    EXPECT_EQ(scales::ScaleNamed("glonass"), TimeScale::Glonass);
    EXPECT_EQ(scales::ScaleNamed("GPS"), std::nullopt);
    EXPECT_EQ(scales::Shifted({10, 900000000}, {-2, 500000000}), (gps::Instant{9, 400000000}));
}

}  // namespace
}  // namespace orbivane
