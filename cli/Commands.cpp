#include "cli/Commands.h"

#include "cli/BestListing.h"
#include "cli/CliMessages.h"
#include "cli/FileTemplate.h"
#include "cli/HelpText.h"
#include "cli/InstantReading.h"
#include "cli/LeapSecondSource.h"
#include "cli/LineReader.h"
#include "cli/MonthSheet.h"
#include "cli/ProductListing.h"
#include "cli/Record.h"
#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"
#include "cli/ShownArgument.h"
#include "cli/SystemErrorText.h"
#include "gnss/CalendarConstants.h"
#include "gnss/LeapSeconds.h"
#include "pages/CalendarPage.h"

#include <string>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::int64_t GpsEpochUnixSeconds = gps::EpochDaysFromUnixEpoch * gps::SecondsPerDay;
constexpr std::string_view Blanks = " \t";
constexpr std::string_view UtcScaleSuffix = " UTC";

// Takes a second of a day, 0 to SecondsPerDay - 1. Returns its time.
gps::TimeOfDay TimeOfSecond(std::int64_t secondOfDay) {
    return {static_cast<std::int32_t>(secondOfDay / gps::SecondsPerHour),
            static_cast<std::int32_t>(secondOfDay % gps::SecondsPerHour / gps::SecondsPerMinute),
            static_cast<std::int32_t>(secondOfDay % gps::SecondsPerMinute)};
}

// One run: where its records and messages go, and what it has said once.
class Session {
public:
    Session(const Request& request, const Environment& environment)
        : request_(request),
          environment_(environment),
          out_(environment.Out),
          leapSeconds_(environment.LeapSecondsPath) {}

    int Run();

private:
    int RunToday();
    int RunRange();
    int RunCalendar();
    int RunPage(const CalendarSpan& span);
    int RunDays(std::int64_t first, std::int64_t last);
    int RunBatch();
    int RunSingle(const Reading& reading);

    // The reading moved by --add, when it is given.
    Reading WithAdded(const Reading& reading);

    // Whether the record's scale can be written: one that follows the
    // leap seconds needs the list.
    bool OutScaleReadable();

    // Reads the templates, or the format of --print, once. Returns false,
    // the refusal said, when one is refused.
    bool CompileTemplates();

    // Fills record_ for an instant on a scale, with the UTC values when
    // they are wanted; a missing or expired leap-second list is said once.
    // Returns false when the scale follows the leap seconds and the list
    // does not cover the instant.
    bool Fill(const gps::Instant& instant, scales::TimeScale scale, bool withUtc);

    // Writes what is listed for an instant: its record, its day's products
    // or its templates, or its line of --print. Returns false once
    // standard output has failed, or the record's scale is not covered.
    bool Write(const gps::Instant& instant, bool single);
    bool WriteRecord(const gps::Instant& instant, bool single);
    void WriteProducts(std::int64_t gpsSeconds);
    void WriteBest(std::int64_t gpsSeconds);
    void WriteTemplates(const gps::Instant& instant);
    bool WritePrinted(const gps::Instant& instant);
    void WritePreamble();

    // The exit code for a reading that was not accepted, its message said.
    int NotAccepted(const Reading& reading);
    int Refuse(std::string_view message);
    int NoLeapSeconds();
    int ClockBeforeGpsTime(std::int64_t unixTime);
    int OutputFailed();
    int OutScaleNotCovered();
    int Finish();
    void Say(std::string_view prefix, std::string_view message);

    const Request& request_;
    const Environment& environment_;
    BufferedOutput out_;
    LeapSecondSource leapSeconds_;
    Record record_{};
    std::vector<FileTemplate> templates_;
    bool templatesUseUtc_ = false;
    std::optional<FileTemplate> printFormat_;
    std::optional<gps::Instant> addedSpan_;
    bool outScaleFailed_ = false;
    bool anyWritten_ = false;
    bool warnedNoUtc_ = false;
    bool warnedExpiry_ = false;
};

void Session::Say(std::string_view prefix, std::string_view message) {
    environment_.Err(std::string(prefix) + std::string(message) + '\n');
}

int Session::Refuse(std::string_view message) {
    Say(MessagePrefix, message);
    return ExitRefused;
}

int Session::NoLeapSeconds() {
    Say(MessagePrefix, std::string(LeapListUnreadableMessage) + leapSeconds_.Problem());
    return ExitFailure;
}

// A fault of the machine, not of the command line: exit 1.
int Session::ClockBeforeGpsTime(std::int64_t unixTime) {
    const std::int64_t days = unixTime / gps::SecondsPerDay - (unixTime % gps::SecondsPerDay < 0 ? 1 : 0);
    const std::int64_t secondOfDay = unixTime - days * gps::SecondsPerDay;
    std::string clock;
    AppendDate(clock, iso::CivilFromDays(days), DateStyle::Iso);
    clock.push_back(' ');
    AppendTime(clock, TimeOfSecond(secondOfDay));
    Say(MessagePrefix, ClockBeforeGpsTimeMessage() + clock + std::string(UtcScaleSuffix));
    return ExitFailure;
}

int Session::OutputFailed() {
    Say(MessagePrefix, std::string(OutputWriteFailedMessage) + SystemErrorText(out_.Error()));
    return ExitFailure;
}

int Session::NotAccepted(const Reading& reading) {
    return reading.Kind == ReadingKind::NoLeapSeconds ? NoLeapSeconds() : Refuse(reading.Message);
}

int Session::Finish() {
    return out_.Flush() ? ExitSuccess : OutputFailed();
}

bool Session::Write(const gps::Instant& instant, bool single) {
    switch (request_.Listing) {
    case ListingKind::Record:
        if (!WriteRecord(instant, single)) {
            outScaleFailed_ = true;
            return false;
        }
        break;
    case ListingKind::Products:
    case ListingKind::ProductsAllNames:
        WriteProducts(instant.Seconds);
        break;
    case ListingKind::Templates:
        WriteTemplates(instant);
        break;
    case ListingKind::Print:
        if (!WritePrinted(instant)) {
            outScaleFailed_ = true;
            return false;
        }
        break;
    case ListingKind::Best:
        WriteBest(instant.Seconds);
        break;
    }
    anyWritten_ = true;
    return out_.Pass();
}

// The list is read only when a value needs it, so that a template of
// file names works as ever without one.
bool Session::Fill(const gps::Instant& instant, scales::TimeScale scale, bool withUtc) {
    const utc::LeapSecondList* list = withUtc || scales::FollowsLeapSeconds(scale) ? leapSeconds_.List() : nullptr;
    if (withUtc && list == nullptr && !warnedNoUtc_) {
        warnedNoUtc_ = true;
        Say(WarningPrefix, std::string(NoUtcWarning) + leapSeconds_.Problem());
    }
    if (!FillRecord(instant, scale, list, record_)) {
        return false;
    }
    if (record_.Utc && !warnedExpiry_ && utc::IsAfterExpiry(*list, record_.Utc->DaysFromEpoch, record_.Utc->Time)) {
        warnedExpiry_ = true;
        std::string validUntil;
        AppendDate(validUntil, iso::CivilFromDays(list->Expires / gps::SecondsPerDay + gps::EpochDaysFromUnixEpoch),
                   DateStyle::Iso);
        Say(WarningPrefix, std::string(ExpiredListWarning) + ShownArgument(leapSeconds_.Path(), LongestShownPath) +
                               std::string(ExpiredListValidUntil) + validUntil + std::string(ExpiredListAfter) +
                               std::to_string(record_.Utc->GpsMinusUtcSeconds) + std::string(SecondsUnit));
    }
    return true;
}

bool Session::WriteRecord(const gps::Instant& instant, bool single) {
    if (!Fill(instant, request_.OutScale, true)) {
        return false;
    }
    AppendRecord(record_, request_.Format, single, out_.Text());
    return true;
}

bool Session::WritePrinted(const gps::Instant& instant) {
    if (!Fill(instant, request_.OutScale, UsesUtc(*printFormat_))) {
        return false;
    }
    WriteExpanded(*printFormat_, record_, {}, out_);
    out_.Text().push_back('\n');
    return true;
}

// In text, a blank line between the listings of two days.
void Session::WriteProducts(std::int64_t gpsSeconds) {
    if (anyWritten_ && request_.Format == OutputFormat::Text) {
        out_.Text().push_back('\n');
    }
    AppendProductListing(gps::Describe(gpsSeconds), request_.Listing == ListingKind::ProductsAllNames,
                         request_.ArchiveRoot, request_.Format, out_.Text());
}

// The present is the system clock's, read for each instant as a script
// run for hours would expect; in text, a blank line between instants.
void Session::WriteBest(std::int64_t gpsSeconds) {
    if (anyWritten_ && request_.Format == OutputFormat::Text) {
        out_.Text().push_back('\n');
    }
    AppendBestListing(gps::Describe(gpsSeconds), environment_.UnixTime() - GpsEpochUnixSeconds, request_.ArchiveRoot,
                      request_.Format, out_.Text());
}

// A line a template, and a line a station for a template that names one;
// the values of the GPS instant, whose record is filled with or without
// the list.
void Session::WriteTemplates(const gps::Instant& instant) {
    Fill(instant, scales::TimeScale::Gps, templatesUseUtc_);
    for (const FileTemplate& compiled : templates_) {
        if (!UsesStation(compiled)) {
            WriteExpanded(compiled, record_, {}, out_);
            out_.Text().push_back('\n');
            continue;
        }
        for (const std::string& station : request_.Stations) {
            WriteExpanded(compiled, record_, station, out_);
            out_.Text().push_back('\n');
        }
    }
}

void Session::WritePreamble() {
    if (request_.Format != OutputFormat::Csv) {
        return;
    }
    if (request_.Listing == ListingKind::Record) {
        AppendCsvHeader(out_.Text());
    } else if (request_.Listing == ListingKind::Best) {
        AppendBestCsvHeader(out_.Text());
    } else {
        AppendProductCsvHeader(out_.Text());
    }
}

bool Session::CompileTemplates() {
    for (const std::string& text : request_.Templates) {
        std::string refusal;
        std::optional<FileTemplate> compiled = CompileTemplate(text, !request_.Stations.empty(), refusal);
        if (!compiled) {
            Refuse(refusal);
            return false;
        }
        templatesUseUtc_ = templatesUseUtc_ || UsesUtc(*compiled);
        templates_.push_back(std::move(*compiled));
    }
    if (request_.Listing == ListingKind::Print) {
        std::string refusal;
        printFormat_ = CompilePrintFormat(request_.PrintFormat, refusal);
        if (!printFormat_) {
            Refuse(refusal);
            return false;
        }
    }
    return true;
}

int Session::OutScaleNotCovered() {
    out_.Flush();
    if (leapSeconds_.List() == nullptr) {
        return NoLeapSeconds();
    }
    Say(MessagePrefix, std::string(OutScaleNotCoveredMessage) + std::string(scales::NameOf(request_.OutScale)));
    return ExitFailure;
}

bool Session::OutScaleReadable() {
    return !scales::FollowsLeapSeconds(request_.OutScale) || leapSeconds_.List() != nullptr;
}

Reading Session::WithAdded(const Reading& reading) {
    if (!addedSpan_ || reading.Kind != ReadingKind::Accepted) {
        return reading;
    }
    return Moved(reading, *addedSpan_, "--add " + *request_.Add);
}

int Session::RunSingle(const Reading& reading) {
    if (reading.Kind != ReadingKind::Accepted) {
        return NotAccepted(reading);
    }
    const Reading moved = WithAdded(reading);
    if (moved.Kind != ReadingKind::Accepted) {
        return NotAccepted(moved);
    }
    WritePreamble();
    if (!Write(moved.Gps, true) && outScaleFailed_) {
        return OutScaleNotCovered();
    }
    return Finish();
}

// The present instant comes from the system clock, which counts UTC
// without its leap seconds; the list gives GPS time.
int Session::RunToday() {
    const utc::LeapSecondList* list = leapSeconds_.List();
    if (list == nullptr) {
        return NoLeapSeconds();
    }
    const std::int64_t unixTime = environment_.UnixTime();
    const std::int64_t civil = unixTime - GpsEpochUnixSeconds;
    const std::int64_t days = civil >= 0 ? civil / gps::SecondsPerDay : -1;
    if (days < 0) {
        return ClockBeforeGpsTime(unixTime);
    }
    const gps::TimeOfDay now = TimeOfSecond(civil % gps::SecondsPerDay);
    const utc::GpsOfUtcResult present = utc::GpsOfUtc(*list, days, now);
    if (present.Reading != utc::UtcReading::Accepted || present.GpsSeconds < 0) {
        return ClockBeforeGpsTime(unixTime);
    }
    if (!request_.Time) {
        return RunSingle({ReadingKind::Accepted, {present.GpsSeconds, 0}, {}});
    }
    std::string refusal;
    const std::optional<ClockTime> time =
        ReadTimeOfDay(request_.Time, scales::FollowsLeapSeconds(request_.Scale), refusal);
    if (!time) {
        return Refuse(refusal);
    }
    // Today is the date of the present instant on the scale that the time
    // is read in.
    const std::optional<scales::ScaleTime> today = scales::ScaleTimeOf(request_.Scale, {present.GpsSeconds, 0}, list);
    return RunSingle(
        InstantOfDay(today->DaysFromEpoch, *time, request_.Scale, leapSeconds_, "--today " + *request_.Time));
}

int Session::RunRange() {
    std::string refusal;
    const std::optional<std::int64_t> first = ReadDay(request_.First, request_.Scale, refusal);
    if (!first) {
        return Refuse(refusal);
    }
    const std::optional<std::int64_t> last = ReadDay(request_.Second, request_.Scale, refusal);
    if (!last) {
        return Refuse(refusal);
    }
    if (*first > *last) {
        return Refuse(std::string(ReversedRangeMessage) + ShownArgument(request_.First) + " > " +
                      ShownArgument(request_.Second));
    }
    return RunDays(*first, *last);
}

// --month and --year draw their sheets in text; otherwise they are ranges
// of their days.
int Session::RunCalendar() {
    std::string refusal;
    const std::optional<CalendarSpan> span =
        request_.Mode == RequestMode::Month ? ReadMonth(request_.First, refusal) : ReadYear(request_.First, refusal);
    if (!span) {
        return Refuse(refusal);
    }
    if (request_.Page) {
        return RunPage(*span);
    }
    if (request_.Format != OutputFormat::Text || request_.Listing != ListingKind::Record) {
        return RunDays(span->FirstDay, span->LastDay);
    }
    std::optional<iso::IsoDate> today;
    if (environment_.OutputIsTerminal) {
        const std::int64_t unixTime = environment_.UnixTime();
        today = iso::CivilFromDays(unixTime / gps::SecondsPerDay - (unixTime % gps::SecondsPerDay < 0 ? 1 : 0));
    }
    if (span->Month) {
        AppendMonthSheet(span->Year, *span->Month, today, out_.Text());
    } else {
        AppendYearSheets(span->Year, today, out_.Text());
    }
    return Finish();
}

// A page is a file: on a terminal it would be a screenful of bytes.
// Drawing it needs the page's face; without it the machine lacks a
// package, a fault of the machine (exit 1).
int Session::RunPage(const CalendarSpan& span) {
    if (environment_.OutputIsTerminalDevice) {
        return Refuse(PageToTerminalMessage);
    }
    std::string footer;
    AppendVersion(footer);
    footer.pop_back();
    const pages::PageRequest page{span.Year, span.Month, request_.Paper, *request_.Page, footer};
    switch (pages::DrawCalendarPage(page, out_.Text())) {
    case pages::PageOutcome::Drawn:
        return Finish();
    case pages::PageOutcome::FontMissing:
        Say(MessagePrefix, PageFontMissingMessage);
        return ExitFailure;
    case pages::PageOutcome::DrawingFailed:
        break;
    }
    Say(MessagePrefix, PageDrawingFailedMessage);
    return ExitFailure;
}

int Session::RunDays(std::int64_t first, std::int64_t last) {
    std::string refusal;
    const bool leapSeconds = scales::FollowsLeapSeconds(request_.Scale);
    const std::optional<ClockTime> time = ReadTimeOfDay(request_.Time, leapSeconds, refusal);
    if (!time) {
        return Refuse(refusal);
    }
    if (time->Time.Second == calendar::LeapSecondOfMinute && first != last) {
        return Refuse(std::string(LeapSecondInRangeMessage) + ShownArgument(*request_.Time));
    }
    std::string shownDay;
    const auto showDay = [this, &shownDay](std::int64_t day) {
        shownDay.clear();
        AppendDate(shownDay, iso::CivilFromDays(day + gps::EpochDaysFromUnixEpoch), DateStyle::Iso);
        shownDay.append(" ").append(request_.Time.value_or("00:00:00"));
    };
    // Instants on any scale keep their order in GPS time, and so does a
    // move by --add, so when both ends are accepted every day between them
    // is, but the day before a removed leap second. Those few days are read
    // first, so that a range is refused whole, before any record is
    // written.
    for (const std::int64_t end : {first, last}) {
        showDay(end);
        const Reading reading = WithAdded(InstantOfDay(end, *time, request_.Scale, leapSeconds_, shownDay));
        if (reading.Kind != ReadingKind::Accepted) {
            return NotAccepted(reading);
        }
    }
    if (leapSeconds) {
        for (const utc::LeapSecondEntry& entry : leapSeconds_.List()->Entries) {
            const std::int64_t dayBefore = entry.Start / gps::SecondsPerDay - 1;
            for (const std::int64_t day : {dayBefore, dayBefore + 1}) {
                if (day < first || day > last) {
                    continue;
                }
                showDay(day);
                const Reading reading = InstantOfDay(day, *time, request_.Scale, leapSeconds_, shownDay);
                if (reading.Kind != ReadingKind::Accepted) {
                    return NotAccepted(reading);
                }
            }
        }
    }
    if (!OutScaleReadable()) {
        return NoLeapSeconds();
    }
    WritePreamble();
    for (std::int64_t day = first; day <= last; ++day) {
        showDay(day);
        const Reading reading = WithAdded(InstantOfDay(day, *time, request_.Scale, leapSeconds_, shownDay));
        if (reading.Kind != ReadingKind::Accepted) {
            out_.Flush();
            return NotAccepted(reading);
        }
        if (!Write(reading.Gps, false)) {
            return outScaleFailed_ ? OutScaleNotCovered() : OutputFailed();
        }
    }
    return Finish();
}

int Session::RunBatch() {
    if (!OutScaleReadable()) {
        return NoLeapSeconds();
    }
    LineReader lines(environment_.In, [this] { out_.Flush(); });
    bool anyRefused = false;
    const ScaleChoice scale{request_.Scale, request_.ScaleGiven};
    WritePreamble();
    while (true) {
        const LineReader::Status status = lines.Next();
        if (status == LineReader::Status::End) {
            break;
        }
        if (status == LineReader::Status::Failed) {
            out_.Flush();
            Say(MessagePrefix, std::string(InputReadFailedMessage) + SystemErrorText(lines.Error()));
            return ExitFailure;
        }
        if (status == LineReader::Status::Line && lines.Text().find_first_not_of(Blanks) == std::string_view::npos) {
            continue;
        }
        const Reading reading = status == LineReader::Status::TooLong
                                    ? Reading{ReadingKind::Refused, {}, LineTooLongMessage()}
                                    : WithAdded(ReadInputLine(lines.Text(), scale, leapSeconds_));
        if (reading.Kind == ReadingKind::NoLeapSeconds) {
            out_.Flush();
            return NoLeapSeconds();
        }
        if (reading.Kind == ReadingKind::Refused) {
            anyRefused = true;
            // What was written for the lines before goes out first, so that
            // a terminal shows the message where it belongs.
            if (!out_.Flush()) {
                return OutputFailed();
            }
            Say(MessagePrefix, std::string(LinePrefix) + std::to_string(lines.LineNumber()) + ": " + reading.Message);
            continue;
        }
        if (!Write(reading.Gps, false)) {
            return outScaleFailed_ ? OutScaleNotCovered() : OutputFailed();
        }
    }
    if (!out_.Flush()) {
        return OutputFailed();
    }
    return anyRefused ? ExitRefused : ExitSuccess;
}

int Session::Run() {
    if (!CompileTemplates()) {
        return ExitRefused;
    }
    if (request_.Add) {
        std::string refusal;
        addedSpan_ = ReadAddedSpan(*request_.Add, refusal);
        if (!addedSpan_) {
            return Refuse(refusal);
        }
    }
    switch (request_.Mode) {
    case RequestMode::Help:
        AppendHelp(out_.Text());
        return Finish();
    case RequestMode::Version:
        AppendVersion(out_.Text());
        return Finish();
    case RequestMode::Today:
        return RunToday();
    case RequestMode::Range:
        return RunRange();
    case RequestMode::Batch:
        return RunBatch();
    case RequestMode::Month:
    case RequestMode::YearSheet:
        return RunCalendar();
    default:
        break;
    }
    return RunSingle(ReadRequestInstant(request_, leapSeconds_));
}

}  // namespace

int RunRequest(const Request& request, const Environment& environment) {
    Session session(request, environment);
    return session.Run();
}

}  // namespace orbivane::cli
