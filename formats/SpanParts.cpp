#include "formats/SpanParts.h"

#include "gnss/GpsInstant.h"

#include <cstdio>

namespace orbivane::formats {

std::variant<SpanEpoch, SpanRefusal> SpanEpochOf(scales::TimeScale scale, const scales::ScaleTime& time,
                                                 const utc::LeapSecondList* list, std::int64_t line) {
    const scales::GpsOfScaleResult gps = scales::GpsOfScaleTime(scale, time, list);
    switch (gps.Reading) {
    case scales::ScaleReading::Accepted:
        return SpanEpoch{time, gps.Gps};
    case scales::ScaleReading::NoList:
        return SpanRefusal{"a escala " + std::string(scales::NameOf(scale)) +
                               " do arquivo segue os segundos intercalares, e a lista deles não foi encontrada",
                           line, true};
    case scales::ScaleReading::BeforeTheList:
        return SpanRefusal{"a época " + TimeText(time) + " é anterior à lista dos segundos intercalares", line, true};
    case scales::ScaleReading::NoSuchSecond:
    case scales::ScaleReading::RemovedSecond:
        break;
    }
    return SpanRefusal{"a época " + TimeText(time) + " não existe na escala " + std::string(scales::NameOf(scale)),
                       line};
}

SpanRefusal EndedRefusal(const DecompressedStream& stream, std::int64_t line, std::string_view waited) {
    if (stream.Failure()) {
        return SpanRefusal{*stream.Failure(), stream.FailureOfTheMachine() ? 0 : stream.LineNumber() + 1,
                           stream.FailureOfTheMachine()};
    }
    return SpanRefusal{"o arquivo termina na linha " + std::to_string(stream.LineNumber()) + " antes de " +
                           std::string(waited) + ": está cortado",
                       line};
}

bool SkipLines(DecompressedStream& stream, std::int64_t count) {
    for (std::int64_t skipped = 0; skipped < count; ++skipped) {
        if (!stream.NextLine()) {
            return false;
        }
    }
    return true;
}

std::string TimeText(const scales::ScaleTime& time) {
    const std::int64_t unixDays = time.DaysFromEpoch + gps::EpochDaysFromUnixEpoch;
    const iso::IsoDate date = iso::CivilFromDays(unixDays);
    std::string text(sizeof "2022-11-27 12:00:00.000000000", '\0');
    const int length =
        std::snprintf(text.data(), text.size(), "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(date.Year),
                      date.Month, date.Day, time.Time.Hour, time.Time.Minute, time.Time.Second);
    text.resize(static_cast<std::size_t>(length));
    if (time.Nanoseconds != 0) {
        std::string fraction = std::to_string(time.Nanoseconds + 1'000'000'000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

}  // namespace orbivane::formats
