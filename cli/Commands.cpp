#include "cli/Commands.h"

#include "cli/BestListing.h"
#include "cli/CliMessages.h"
#include "cli/FetchRun.h"
#include "cli/FileTemplate.h"
#include "cli/HelpText.h"
#include "cli/InstantReading.h"
#include "cli/LeapSecondSource.h"
#include "cli/LineReader.h"
#include "cli/MonthSheet.h"
#include "cli/PageProgramRun.h"
#include "cli/ProductListing.h"
#include "cli/Record.h"
#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"
#include "cli/ShownArgument.h"
#include "cli/SpanRecords.h"
#include "cli/SourceDateEpoch.h"
#include "cli/SystemErrorText.h"
#include "cli/WantedFiles.h"
#include "gnss/BestProducts.h"
#include "gnss/CalendarConstants.h"
#include "gnss/GpsInstant.h"
#include "gnss/LeapSeconds.h"

#include <set>
#include <string>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::string_view Blanks = " \t";
// The widest --margin: a week, far more than any interpolation of an
// orbit asks, and few enough days that each is listed.
constexpr std::int64_t LargestMarginSeconds = gps::SecondsPerWeek;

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
    int RunDays(std::int64_t first, std::int64_t last, bool startInGpsTime);
    int RunBatch();
    int RunSingle(const Reading& reading);
    int RunSpan();

    // The span of one file of --span, widened by the margin; or nothing,
    // its refusal said and its exit code kept in spanCode_.
    std::optional<SpanEnds> ReadSpan(const SpanFunction& read, const std::string& path, const gps::Instant& margin);
    int SpanRefused(const std::string& path, const formats::SpanRefusal& refusal);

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
    void WriteProducts(const gps::Instant& instant);
    void WriteBest(const gps::Instant& instant);
    void GatherBest(const gps::Instant& instant);
    void WriteTemplates(const gps::Instant& instant);
    bool WritePrinted(const gps::Instant& instant);
    void WritePreamble();

    // The exit code for a refusal, its message said.
    int NotAccepted(const Refusal& refusal);
    int Refuse(std::string_view message);
    int NoLeapSeconds();
    int OutputFailed();
    int OutScaleNotCovered();
    int Finish();
    int Fetch();
    bool Fetching() const { return request_.FetchDirectory.has_value(); }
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
    WantedFiles wanted_;
    bool bestMissing_ = false;    // an instant of --best that no published file covers yet
    int spanCode_ = ExitSuccess;  // the worst of the files of --span: refused (2), or unreadable (1)
};

void Session::Say(std::string_view prefix, std::string_view message) {
    environment_.Err(std::string(prefix) + std::string(message) + '\n');
}

int Session::Refuse(std::string_view message) {
    Say(MessagePrefix, message);
    return ExitRefused;
}

int Session::NoLeapSeconds() {
    return NotAccepted(leapSeconds_.Unreadable());
}

int Session::OutputFailed() {
    Say(MessagePrefix, std::string("não foi possível escrever na saída padrão: ") + SystemErrorText(out_.Error()));
    return ExitFailure;
}

int Session::NotAccepted(const Refusal& refusal) {
    Say(MessagePrefix, refusal.Message);
    return refusal.OfTheMachine ? ExitFailure : ExitRefused;
}

int Session::Finish() {
    if (Fetching()) {
        return Fetch();
    }
    return out_.Flush() ? ExitSuccess : OutputFailed();
}

// A --best instant without a published file is not everything asked.
int Session::Fetch() {
    const int code = RunFetch(request_, environment_, wanted_, out_, UtcClockSinceGpsEpoch(environment_.UnixTime()));
    return code == ExitSuccess && bestMissing_ ? ExitPartial : code;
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
        if (Fetching()) {
            wanted_.AddProducts(instant.Seconds / gps::SecondsPerDay, request_.ProductFilter);
        } else {
            WriteProducts(instant);
        }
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
        if (Fetching()) {
            GatherBest(instant);
        } else {
            WriteBest(instant);
        }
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
        Say(WarningPrefix, std::string("sem os valores UTC: ") + leapSeconds_.Problem());
    }
    if (!FillRecord(instant, scale, list, record_)) {
        return false;
    }
    if (record_.Utc && !warnedExpiry_ && utc::IsAfterExpiry(*list, record_.Utc->DaysFromEpoch, record_.Utc->Time)) {
        warnedExpiry_ = true;
        std::string validUntil;
        AppendDate(validUntil, iso::CivilFromDays(list->Expires / gps::SecondsPerDay + gps::EpochDaysFromUnixEpoch),
                   DateStyle::Iso);
        Say(WarningPrefix, std::string("a lista de segundos bissextos ") +
                               ShownArgument(leapSeconds_.Path(), LongestShownPath) + std::string(" vale até ") +
                               validUntil +
                               "; depois dela GPS-UTC pode ter mudado (atualize o pacote tzdata). Valor usado: " +
                               std::to_string(record_.Utc->GpsMinusUtcSeconds) + " s");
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
void Session::WriteProducts(const gps::Instant& instant) {
    if (anyWritten_ && request_.Format == OutputFormat::Text) {
        out_.Text().push_back('\n');
    }
    AppendProductListing(gps::Describe(instant.Seconds), instant.Nanoseconds,
                         request_.Listing == ListingKind::ProductsAllNames, request_.ArchiveRoot,
                         request_.ProductFilter, request_.Format, out_.Text());
}

// The present is the system clock's, read for each instant as a script
// run for hours would expect; in text, a blank line between instants.
void Session::WriteBest(const gps::Instant& instant) {
    if (anyWritten_ && request_.Format == OutputFormat::Text) {
        out_.Text().push_back('\n');
    }
    AppendBestListing(gps::Describe(instant.Seconds), instant.Nanoseconds,
                      UtcClockSinceGpsEpoch(environment_.UnixTime()), request_.ArchiveRoot, request_.ProductFilter,
                      request_.Format, out_.Text());
}

// The orbit and the clock file, the clock once when it is the orbit file;
// an instant that no published file covers yet is said.
void Session::GatherBest(const gps::Instant& instant) {
    const igs::BestFiles best = igs::BestFilesFor(instant.Seconds, UtcClockSinceGpsEpoch(environment_.UnixTime()));
    for (const std::optional<igs::ProductFile>& file : {best.Orbit, best.Clock}) {
        if (file) {
            wanted_.AddFile(file->Kind, file->DaysFromEpoch, file->IssueHour, request_.ProductFilter);
        }
    }
    if (!best.Orbit || !best.Clock) {
        bestMissing_ = true;
        std::string shown;
        AppendDate(shown, gps::Describe(instant.Seconds).Date, DateStyle::Iso);
        Say(WarningPrefix, "nenhuma órbita ou relógio publicado cobre " + shown + " ainda: nada a baixar para ele");
    }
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

// Templates and --print write text only; a fetch writes its own.
void Session::WritePreamble() {
    if (request_.Format != OutputFormat::Csv || Fetching()) {
        return;
    }
    switch (request_.Listing) {
    case ListingKind::Record:
        (request_.Mode == RequestMode::Span ? SpanKeyedRecords() : ReportKeyedRecords()).AppendCsvHeader(out_.Text());
        return;
    case ListingKind::Products:
    case ListingKind::ProductsAllNames:
        ProductKeyedRecords().AppendCsvHeader(out_.Text());
        return;
    case ListingKind::Best:
        BestKeyedRecords().AppendCsvHeader(out_.Text());
        return;
    case ListingKind::Templates:
    case ListingKind::Print:
        return;
    }
}

bool Session::CompileTemplates() {
    for (const std::string& text : request_.Templates) {
        const Refusable<FileTemplate> compiled = CompileTemplate(text, !request_.Stations.empty());
        if (!compiled) {
            NotAccepted(compiled.Why());
            return false;
        }
        templatesUseUtc_ = templatesUseUtc_ || UsesUtc(*compiled);
        templates_.push_back(*compiled);
    }
    if (request_.Listing == ListingKind::Print) {
        const Refusable<FileTemplate> compiled = CompilePrintFormat(request_.PrintFormat);
        if (!compiled) {
            NotAccepted(compiled.Why());
            return false;
        }
        printFormat_ = *compiled;
    }
    return true;
}

int Session::OutScaleNotCovered() {
    out_.Flush();
    if (leapSeconds_.List() == nullptr) {
        return NoLeapSeconds();
    }
    Say(MessagePrefix, std::string("a lista de segundos bissextos não cobre o instante na escala ") +
                           std::string(scales::NameOf(request_.OutScale)));
    return ExitFailure;
}

bool Session::OutScaleReadable() {
    return !scales::FollowsLeapSeconds(request_.OutScale) || leapSeconds_.List() != nullptr;
}

Reading Session::WithAdded(const Reading& reading) {
    if (!addedSpan_ || !reading) {
        return reading;
    }
    return Moved(*reading, *addedSpan_, "--add " + *request_.Add);
}

int Session::RunSingle(const Reading& reading) {
    const Reading moved = WithAdded(reading);
    if (!moved) {
        return NotAccepted(moved.Why());
    }
    WritePreamble();
    if (!Write(*moved, true) && outScaleFailed_) {
        return OutScaleNotCovered();
    }
    return Finish();
}

int Session::RunToday() {
    const Reading present = ReadPresent(environment_.UnixTime(), leapSeconds_);
    if (!present || !request_.Time) {
        return RunSingle(present);
    }
    return RunSingle(AtTimeOfToday(*present, *request_.Time, request_.Scale, leapSeconds_));
}

int Session::RunRange() {
    const Refusable<std::int64_t> first = ReadDay(request_.First, request_.Scale);
    if (!first) {
        return NotAccepted(first.Why());
    }
    const Refusable<std::int64_t> last = ReadDay(request_.Second, request_.Scale);
    if (!last) {
        return NotAccepted(last.Why());
    }
    if (*first > *last) {
        return Refuse(std::string("--from é depois de --to: ") + ShownArgument(request_.First) + " > " +
                      ShownArgument(request_.Second));
    }
    return RunDays(*first, *last, false);
}

// --month and --year draw their sheets in text; otherwise they are ranges
// of their days.
int Session::RunCalendar() {
    const Refusable<CalendarSpan> span =
        request_.Mode == RequestMode::Month ? ReadMonth(request_.First) : ReadYear(request_.First);
    if (!span) {
        return NotAccepted(span.Why());
    }
    if (request_.Page) {
        return RunPage(*span);
    }
    if (request_.Format != OutputFormat::Text || request_.Listing != ListingKind::Record) {
        return RunDays(span->FirstDay, span->LastDay, true);
    }
    std::optional<iso::IsoDate> today;
    if (environment_.OutputIsTerminal) {
        today = UtcDateOf(environment_.UnixTime());
    }
    if (span->Month) {
        AppendMonthSheet(span->Year, *span->Month, today, out_.Text());
    } else {
        AppendYearSheets(span->Year, today, out_.Text());
    }
    return Finish();
}

// A page is a file: on a terminal it would be a screenful of bytes.
// Drawing it needs the page's face, regular and bold; without it the
// machine lacks a package, a fault of the machine (exit 1). The page is
// drawn by a program of its own, so that only a run that draws one loads
// the drawing libraries, and what befalls them cannot end this process.
int Session::RunPage(const CalendarSpan& span) {
    if (environment_.OutputIsTerminalDevice) {
        return Refuse(
            "a página PDF ou SVG não é escrita num terminal: redirecione a saída para um arquivo, como em > "
            "calendario-gps.pdf");
    }
    std::optional<std::int64_t> creationTime;
    if (!environment_.SourceDateEpoch.empty()) {
        creationTime = ReadSourceDateEpoch(environment_.SourceDateEpoch);
        if (!creationTime) {
            return Refuse("SOURCE_DATE_EPOCH não dá os segundos desde 1970-01-01 00:00:00 UTC (0 a " +
                          std::to_string(pages::LatestCreationTime) +
                          "): " + ShownArgument(environment_.SourceDateEpoch));
        }
    }
    pages::PageRequest page{span.Year, span.Month, request_.Paper, *request_.Page, {}, {}, 0, creationTime};
    AppendVersion(page.Footer);
    page.Footer.pop_back();
    if (const utc::LeapSecondList* list = leapSeconds_.List()) {
        for (const utc::LeapSecondEntry& entry : utc::EntriesOver(*list, span.FirstDay, span.LastDay)) {
            page.GpsMinusUtc.push_back({entry.Start / gps::SecondsPerDay, entry.GpsMinusUtcSeconds});
        }
        page.LeapListExpires = list->Expires / gps::SecondsPerDay;
    } else {
        Say(WarningPrefix, "sem GPS-UTC na página: " + leapSeconds_.Problem());
    }
    const std::string program = environment_.PageProgram.empty() ? InstalledPageProgram() : environment_.PageProgram;
    const Refusable<pages::PageOutcome> outcome = RunPageProgram(program, page, out_.Text());
    if (!outcome) {
        return NotAccepted(outcome.Why());
    }
    switch (*outcome) {
    case pages::PageOutcome::Drawn:
        return Finish();
    case pages::PageOutcome::FontMissing:
        Say(MessagePrefix,
            "a fonte Liberation Sans não está instalada (pacote fonts-liberation): a página não foi desenhada");
        return ExitFailure;
    case pages::PageOutcome::BoldFaceMissing:
        Say(MessagePrefix,
            "a fonte Liberation Sans não tem a face negrito instalada (pacote fonts-liberation): a página não foi "
            "desenhada");
        return ExitFailure;
    case pages::PageOutcome::DrawingFailed:
        break;
    }
    Say(MessagePrefix, "o cairo não conseguiu desenhar a página");
    return ExitFailure;
}

// A range that the user wrote is refused whole when an end lies outside
// GPS time; a month or a year starts where GPS time does, as on the gps
// scale, at its first day whose instant lies in GPS time: on a scale ahead
// of GPS time, 00:00:00 of 1980-01-06 is before it.
int Session::RunDays(std::int64_t first, std::int64_t last, bool startInGpsTime) {
    const bool leapSeconds = scales::FollowsLeapSeconds(request_.Scale);
    const Refusable<ClockTime> time = ReadTimeOfDay(request_.Time, leapSeconds);
    if (!time) {
        return NotAccepted(time.Why());
    }
    if (time->Time.Second == calendar::LeapSecondOfMinute && first != last) {
        return Refuse(
            std::string("23:59:60 não existe em todos os dias de um intervalo; peça o dia do segundo bissexto: ") +
            ShownArgument(*request_.Time));
    }
    while (startInGpsTime && first < last && BeforeGpsTime(first, *time, request_.Scale, leapSeconds_)) {
        ++first;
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
        if (!reading) {
            return NotAccepted(reading.Why());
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
                if (!reading) {
                    return NotAccepted(reading.Why());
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
        if (!reading) {
            out_.Flush();
            return NotAccepted(reading.Why());
        }
        if (!Write(*reading, false)) {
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
            Say(MessagePrefix, std::string("não foi possível ler a entrada padrão: ") + SystemErrorText(lines.Error()));
            return ExitFailure;
        }
        if (status == LineReader::Status::Line && lines.Text().find_first_not_of(Blanks) == std::string_view::npos) {
            continue;
        }
        const Reading reading = status == LineReader::Status::TooLong
                                    ? Reading(Refusal{"linha longa demais (mais de " +
                                                      std::to_string(LineReader::LongestLineBytes) + " bytes)"})
                                    : WithAdded(ReadInputLine(lines.Text(), scale, leapSeconds_));
        if (!reading && reading.Why().OfTheMachine) {
            out_.Flush();
            return NotAccepted(reading.Why());
        }
        if (!reading) {
            anyRefused = true;
            // What was written for the lines before goes out first, so that
            // a terminal shows the message where it belongs.
            if (!out_.Flush()) {
                return OutputFailed();
            }
            Say(MessagePrefix,
                std::string("linha ") + std::to_string(lines.LineNumber()) + ": " + reading.Why().Message);
            continue;
        }
        if (!Write(*reading, false)) {
            return outScaleFailed_ ? OutScaleNotCovered() : OutputFailed();
        }
    }
    if (Fetching()) {
        const int code = Fetch();
        return code == ExitSuccess && anyRefused ? ExitRefused : code;
    }
    if (!out_.Flush()) {
        return OutputFailed();
    }
    return anyRefused ? ExitRefused : ExitSuccess;
}

// The message names the file and, where the reader found the fault, its
// line.
int Session::SpanRefused(const std::string& path, const formats::SpanRefusal& refusal) {
    std::string message = ShownArgument(path, LongestShownPath);
    if (refusal.Line > 0) {
        message.append(": linha ").append(std::to_string(refusal.Line));
    }
    Say(MessagePrefix, message.append(": ").append(refusal.Why));
    const int code = refusal.OfTheMachine ? ExitFailure : ExitRefused;
    spanCode_ = spanCode_ == ExitFailure ? ExitFailure : code;
    return code;
}

std::optional<SpanEnds> Session::ReadSpan(const SpanFunction& read, const std::string& path,
                                          const gps::Instant& margin) {
    const std::variant<formats::FileSpan, formats::SpanRefusal> outcome = read(path, leapSeconds_.List());
    if (const auto* refusal = std::get_if<formats::SpanRefusal>(&outcome)) {
        SpanRefused(path, *refusal);
        return std::nullopt;
    }
    const formats::FileSpan& span = std::get<formats::FileSpan>(outcome);
    const SpanEnds widened = Widened({span.First.Gps, span.Last.Gps}, margin);
    if (request_.Listing == ListingKind::Record) {
        if (anyWritten_ && request_.Format == OutputFormat::Text) {
            out_.Text().push_back('\n');
        }
        const std::optional<gps::Instant> shownMargin =
            request_.Margin ? std::optional<gps::Instant>(margin) : std::nullopt;
        AppendSpanRecord({path, span, widened, shownMargin}, request_.Format, out_.Text());
        anyWritten_ = true;
    }
    return widened;
}

// Each file is read once, in order; a refused file is said where it
// falls among the records, and the others are still read. --products
// lists each day that a widened span touches once, in order, after all the
// files are read; --best lists the files for each span's widened end. The
// module that reads the files is loaded here, and only here.
int Session::RunSpan() {
    gps::Instant margin{0, 0};
    if (request_.Margin) {
        const Refusable<gps::Instant> read = ReadAddedSpan(*request_.Margin);
        if (!read) {
            return NotAccepted(read.Why());
        }
        if (read->Seconds < 0 || read->Seconds > LargestMarginSeconds ||
            (read->Seconds == LargestMarginSeconds && read->Nanoseconds > 0)) {
            return Refuse("--margin vai de 0 a " + std::to_string(LargestMarginSeconds) +
                          " segundos (uma semana): " + ShownArgument(*request_.Margin));
        }
        margin = *read;
    }
    const Refusable<SpanFunction> read = environment_.ReadSpan ? Refusable<SpanFunction>(environment_.ReadSpan)
                                                               : LoadFormatsModule(environment_.FormatsModule);
    if (!read) {
        return NotAccepted(read.Why());
    }
    WritePreamble();
    std::set<std::int64_t> days;
    std::vector<gps::Instant> ends;
    for (const std::string& path : request_.SpanFiles) {
        if (!out_.Flush()) {
            return OutputFailed();
        }
        const std::optional<SpanEnds> span = ReadSpan(*read, path, margin);
        if (!span) {
            continue;
        }
        const std::vector<std::int64_t> touched = DaysTouched(*span);
        days.insert(touched.begin(), touched.end());
        ends.push_back(span->Last);
    }
    if (request_.Listing == ListingKind::Products || request_.Listing == ListingKind::ProductsAllNames) {
        for (const std::int64_t day : days) {
            if (!Write({day * gps::SecondsPerDay, 0}, false)) {
                return OutputFailed();
            }
        }
    }
    if (request_.Listing == ListingKind::Best) {
        for (const gps::Instant& end : ends) {
            if (!Write(end, false)) {
                return OutputFailed();
            }
        }
    }
    // As for standard input: a refused file makes a run that succeeded
    // otherwise refused; a file that could not be read, a failure.
    const int code = Finish();
    if (spanCode_ == ExitFailure) {
        return ExitFailure;
    }
    return code == ExitSuccess ? spanCode_ : code;
}

int Session::Run() {
    if (!CompileTemplates()) {
        return ExitRefused;
    }
    if (request_.Add) {
        const Refusable<gps::Instant> span = ReadAddedSpan(*request_.Add);
        if (!span) {
            return NotAccepted(span.Why());
        }
        addedSpan_ = *span;
    }
    if (request_.Listing == ListingKind::Best) {
        const Refusable<std::int64_t> present = ReadPresentClock(environment_.UnixTime());
        if (!present) {
            return NotAccepted(present.Why());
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
    case RequestMode::Span:
        return RunSpan();
    case RequestMode::Date:
    case RequestMode::WeekDay:
    case RequestMode::WeekSeconds:
    case RequestMode::YearDay:
    case RequestMode::Mjd:
    case RequestMode::Jd:
    case RequestMode::GpsSeconds:
    case RequestMode::Unix:
    case RequestMode::Week10Seconds:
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
