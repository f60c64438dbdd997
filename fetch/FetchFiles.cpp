/*
 * Fetches a set of files from a ranked list of archives, many at once, on one thread that drives
 * libcurl's multi interface. Each file is a job that moves between stages: it waits, is looked for
 * in place, may fetch its folder's checksum list, is transferred into a partial file, is verified,
 * and is settled. The loop in Go starts due jobs, collects ended transfers and finished checks,
 * reports progress and sleeps. Jobs share the count of busy slots, the total of bytes and the
 * checksum lists. A failure sends a job back to waiting, for the same archive or the next, until
 * it settles.
 */
#include "fetch/FetchFiles.h"

#include "fetch/AttemptVerdict.h"
#include "fetch/FileJob.h"
#include "fetch/FileVerification.h"
#include "fetch/Netrc.h"
#include "fetch/NetrcHosts.h"
#include "fetch/PartialFile.h"
#include "fetch/ProductCheck.h"
#include "fetch/Settling.h"
#include "fetch/TransferBodies.h"
#include "fetch/TransferSetup.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace orbivane::fetch {

namespace {

using Milliseconds = std::chrono::milliseconds;

// This is also the longest the loop sleeps in one go.
constexpr Milliseconds ProgressPeriod{100};
// How soon to look again at a partial that another run holds, or at a
// checksum list that another file of this run is fetching.
constexpr Milliseconds LookAgain{100};
// Servers that take no range: start over at most this often per archive.
constexpr int StartOversAllowed = 2;
constexpr std::size_t MostJobs = 16;
// At most two connections to one host, so as not to burden an archive:
// "A single-user client SHOULD NOT maintain more than 2 connections with
// any server or proxy" (RFC 2616, section 8.1.4).
constexpr long HostConnections = 2;

// A list has three states in the map: no entry (nobody has asked for it), an entry not Known (a
// job is fetching it, the others wait) and Known, with or without a Text.
struct ChecksumList {
    bool Known = false;
    std::optional<std::string> Text;  // nothing: the archive has no list there
};

// A text shorter than the prefix compares unequal. The case of letters counts, and "ftp" matches
// an "ftps" address too.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AttemptsText(int attempts) {
    return std::to_string(attempts) + (attempts == 1 ? " tentativa" : " tentativas");
}

// One call's worth of work. Each change of a job's stage goes with active_: Begin, StartVerifying
// and StartLooking take a slot, and Ended, Looked and Verified give it back before anything else
// is decided. A path that missed one of these would leak a slot or let too many files run.
class Run {
public:
    // The files and the settings are kept by reference, so both must outlive the Run. Jobs are
    // held by pointer because libcurl is given their addresses, which must not move when the
    // vector grows.
    Run(std::span<const WantedFile> files, const FetchSettings& settings, FetchObserver& observer, CURLM* multi,
        CURLSH* cookies)
        : settings_(settings),
          observer_(observer),
          multi_(multi),
          cookies_(cookies),
          jobs_limit_(std::clamp<std::size_t>(settings.Jobs, 1, MostJobs)),
          started_(Clock::now()) {
        if (!settings.NetrcPath.empty()) {
            netrc_ = ReadWhole(settings.NetrcPath);
        }
        for (std::size_t index = 0; index < files.size(); ++index) {
            auto job = std::make_unique<Job>();
            job->Largest = settings.LargestFileBytes;
            // Every job points at the same total, from which Report works out the speed.
            job->Received = &bytes_;
            job->Index = index;
            job->Wanted = &files[index];
            const std::string folder = (std::filesystem::path(settings.Directory) / files[index].Folder).string();
            job->FinalPath = (std::filesystem::path(folder) / files[index].Name).string();
            job->PartPath = PartialPathOf(folder, files[index].Name);
            job->Due = started_;
            jobs_.push_back(std::move(job));
        }
    }

    // Runs until each job has settled. With no files the loop is skipped and the observer still
    // gets one last progress report.
    void Go() {
        while (settled_ < jobs_.size()) {
            const Clock::time_point now = Clock::now();
            // Jobs are tried in the order of the files asked for, so earlier files get free slots
            // first.
            for (const auto& job : jobs_) {
                if (job->Now == Stage::Waiting && job->Due <= now) {
                    Advance(*job);
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                // The result is copied before Ended removes the handle, because libcurl's message
                // does not outlive that removal.
                const CURLcode code = message->data.result;
                Job* job = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
                Ended(*job, code);
            }
            for (const auto& job : jobs_) {
                const bool checking = job->Now == Stage::Looking || job->Now == Stage::Verifying;
                // A wait of zero only asks whether the check is done, so a long check does not
                // hold up the transfers.
                if (!checking || job->Verifying.wait_for(Milliseconds(0)) != std::future_status::ready) {
                    continue;
                }
                if (job->Now == Stage::Looking) {
                    Looked(*job);
                } else {
                    Verified(*job);
                }
            }
            Report(false);
            if (settled_ < jobs_.size()) {
                curl_multi_poll(multi_, nullptr, 0, PollMilliseconds(), nullptr);
            }
        }
        Report(true);
    }

private:
    // How long the loop may sleep: until the next file is due, at most a
    // progress period, not at all when a file can go on now.
    int PollMilliseconds() const {
        const Clock::time_point now = Clock::now();
        Clock::time_point wake = now + ProgressPeriod;
        for (const auto& job : jobs_) {
            if (job->Now != Stage::Waiting) {
                continue;
            }
            // A job due in 40 ms gives a sleep of 40 ms, one due in 3 s leaves it at 100 ms. A due
            // job with no free slot does not cut the sleep to 0, or the loop would spin until a
            // slot came free.
            if (job->Due > now) {
                wake = std::min(wake, job->Due);
            } else if (active_ < jobs_limit_) {
                return 0;
            }
        }
        return static_cast<int>(std::chrono::duration_cast<Milliseconds>(wake - now).count());
    }

    // Takes a waiting job one step further and returns; the loop calls it again for the next step.
    // The partial stays open, and so locked, between calls, which is why the look in place and the
    // locking happen just until it is open.
    void Advance(Job& job) {
        if (!job.Partial.IsOpen()) {
            if (active_ >= jobs_limit_) {
                return;
            }
            // A good file in place needs no archive at all.
            if (!job.LookedInPlace) {
                // Set before the look starts, so that a file found bad is not looked at again and
                // the next call goes on to the partial.
                job.LookedInPlace = true;
                std::error_code error;
                if (std::filesystem::is_regular_file(job.FinalPath, error)) {
                    StartLooking(job);
                    return;
                }
            }
            std::string reason;
            switch (job.Partial.Open(job.PartPath, reason)) {
            case PartialFile::Opening::Busy:
                job.Due = Clock::now() + LookAgain;
                return;
            case PartialFile::Opening::Fault:
                Settle(job, Outcome::Failed, {}, reason);
                return;
            case PartialFile::Opening::Locked:
                break;
            }
            // Another run may have brought it while we waited for its lock.
            if (SettleIfInPlace(job)) {
                return;
            }
        }
        if (active_ >= jobs_limit_) {
            return;
        }
        // The index is in range here: FetchFiles turns away an empty list of archives, and
        // NextArchive settles the job once it has passed the last one.
        const Archive& archive = settings_.Archives[job.ArchiveAt];
        if (!archive.ChecksumList.empty()) {
            // Folder is joined straight to Root, so Root must bring its own separator: "R/",
            // "2238" and "SUMS" give "R/2238/SUMS". ChecksumOf builds the same key, and the two
            // must stay alike.
            const std::string key = archive.Root + job.Wanted->Folder + "/" + archive.ChecksumList;
            const auto found = lists_.find(key);
            if (found == lists_.end()) {
                // The entry goes in before the transfer starts, so other files of this folder,
                // even later in the same pass, see it and wait rather than fetch the list again.
                lists_[key] = {};
                StartList(job, key);
                return;
            }
            if (!found->second.Known) {
                job.Due = Clock::now() + LookAgain;
                return;
            }
        }
        StartFile(job, archive);
    }

    // Looks in the list of the job's current archive, so it must be called before NextArchive
    // moves on. The result is nothing when the archive has no list, or when its list does not name
    // the file.
    std::optional<Checksum> ChecksumOf(const Job& job) const {
        const Archive& archive = settings_.Archives[job.ArchiveAt];
        if (archive.ChecksumList.empty()) {
            return std::nullopt;
        }
        const auto found = lists_.find(archive.Root + job.Wanted->Folder + "/" + archive.ChecksumList);
        if (found == lists_.end() || !found->second.Text) {
            return std::nullopt;
        }
        return FindChecksum(*found->second.Text, job.Wanted->Name);
    }

    // Makes the handle and takes a slot, but leaves adding it to the multi handle to the caller,
    // who must first set where the body goes. On false the job is already settled and must not be
    // started or settled again.
    bool Begin(Job& job, const std::string& url, Stage stage) {
        job.Easy = NewTransfer(url, settings_, cookies_);
        if (job.Easy == nullptr) {
            Settle(job, Outcome::Failed, {}, "o libcurl não pôde preparar a transferência");
            return false;
        }
        // Go gets back from a finished handle to its job through this pointer.
        curl_easy_setopt(job.Easy, CURLOPT_PRIVATE, &job);
        job.Now = stage;
        ++active_;
        return true;
    }

    void StartList(Job& job, const std::string& key) {
        job.ListKey = key;
        job.ListBody.clear();
        if (Begin(job, key, Stage::Listing)) {
            curl_easy_setopt(job.Easy, CURLOPT_WRITEFUNCTION, &WriteListBody);
            curl_easy_setopt(job.Easy, CURLOPT_WRITEDATA, &job);
            curl_multi_add_handle(multi_, job.Easy);
        } else {
            // This job has settled, but others may be waiting for the list; without a Known entry
            // they would look again for ever.
            lists_[key] = {true, std::nullopt};
        }
    }

    void StartFile(Job& job, const Archive& archive) {
        const std::string url = archive.Root + job.Wanted->Folder + "/" + job.Wanted->Name;
        if (!Begin(job, url, Stage::Transferring)) {
            return;
        }
        // These fields describe one attempt, so they are cleared for each, whereas the counts of
        // attempts and start-overs last as long as the archive does.
        job.Ftp = StartsWith(url, "ftp");
        job.BodyJudged = false;
        job.Keeping = false;
        job.WriteFault.reset();
        job.TooLarge = false;
        // The partial may hold bytes from an earlier attempt, another archive or an earlier run.
        // With 4000 bytes in it, the transfer asks for the rest from offset 4000; an empty one
        // asks for the whole file.
        job.ResumedFrom = job.Partial.Size();
        job.Offset = job.ResumedFrom;
        if (job.ResumedFrom > 0) {
            curl_easy_setopt(job.Easy, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(job.ResumedFrom));
        }
        curl_easy_setopt(job.Easy, CURLOPT_WRITEFUNCTION, &WriteFileBody);
        curl_easy_setopt(job.Easy, CURLOPT_WRITEDATA, &job);
        curl_multi_add_handle(multi_, job.Easy);
    }

    // Everything needed from the handle is read first, and the URL copied, since libcurl owns that
    // string and frees it with the handle. The job goes back to waiting, due now, so a branch
    // below that just returns means "go on at once".
    void Ended(Job& job, CURLcode code) {
        long response = 0;
        curl_easy_getinfo(job.Easy, CURLINFO_RESPONSE_CODE, &response);
        curl_off_t retryAfter = 0;
        curl_easy_getinfo(job.Easy, CURLINFO_RETRY_AFTER, &retryAfter);
        const char* effective = nullptr;
        curl_easy_getinfo(job.Easy, CURLINFO_EFFECTIVE_URL, &effective);
        const std::string effectiveUrl = effective != nullptr ? effective : "";
        curl_multi_remove_handle(multi_, job.Easy);
        curl_easy_cleanup(job.Easy);
        job.Easy = nullptr;
        --active_;
        const Stage stage = job.Now;
        job.Now = Stage::Waiting;
        job.Due = Clock::now();
        if (stage == Stage::Listing) {
            // An FTP reply code is not an HTTP status, so for FTP libcurl's own result is enough.
            const bool listed = code == CURLE_OK && (StartsWith(job.ListKey, "ftp") || response == 200);
            lists_[job.ListKey] = {true, listed ? std::optional<std::string>(std::move(job.ListBody)) : std::nullopt};
            return;
        }
        // This is looked at before the verdict, because a transfer stopped from the writing side
        // ends as a libcurl error, which would otherwise be blamed on the archive. Other archives
        // are not tried.
        if (job.WriteFault) {
            const std::string reason = *job.WriteFault;
            job.Partial.Discard();
            Settle(job, Outcome::Failed, {}, reason);
            return;
        }
        if (job.TooLarge) {
            // The partial is emptied so that the next archive does not resume from the oversized
            // bytes. If that settles the job, ArchiveFailed sees it and does nothing.
            StartOverOrSettle(job);
            ArchiveFailed(job,
                          "o arquivo é maior que o limite de " + std::to_string(settings_.LargestFileBytes) + " bytes");
            return;
        }
        const AttemptVerdict verdict = JudgeAttempt(code, response, job.Ftp);
        switch (verdict.Kind) {
        case Verdict::Body:
            StartVerifying(job);
            return;
        case Verdict::NotHere:
            // The tally is left alone, so a file that the archives merely lack can be told from
            // one that failed.
            NextArchive(job);
            return;
        case Verdict::StartOver:
            // With 2 allowed, the first and second start over and the third gives up on this
            // archive.
            if (++job.StartOvers > StartOversAllowed) {
                ArchiveFailed(job, verdict.Reason);
            } else if (!(response == 416 && KeepIfWhole(job))) {
                StartOverOrSettle(job);
            }
            return;
        case Verdict::Transient:
            Retry(job, verdict.Reason, retryAfter);
            return;
        case Verdict::Failure:
            // The effective URL is used because a redirect may have led to a login on another
            // host.
            ArchiveFailed(job, response == 401 ? LoginReason(effectiveUrl, verdict.Reason) : verdict.Reason);
            return;
        }
    }

    // A 401 from a host that the .netrc does not name is a login that
    // the user has not set up, rather than a refusal.
    std::string LoginReason(const std::string& url, const std::string& reason) const {
        const std::string host = HostOf(url);
        if (host.empty() || NetrcGivesCredentials(netrc_, host)) {
            return reason;
        }
        return "pede login em " + host + ", e o .netrc não tem entrada (machine " + host + ") para esse servidor";
    }

    // A 416 for a range that starts at the end: the partial of an earlier
    // run may already be the whole file.
    bool KeepIfWhole(Job& job) {
        // CheckProductFile gives a value when it refuses the file. True means the job is settled,
        // by Commit, whether or not the commit worked, so the caller must not start over.
        if (job.Partial.Size() == 0 || CheckProductFile(job.PartPath, *job.Wanted, ChecksumOf(job))) {
            return false;
        }
        Commit(job);
        return true;
    }

    // The checks run beside the loop, and still hold the file's slot.
    void StartVerifying(Job& job) {
        job.Now = Stage::Verifying;
        // Ended has just given back the slot; it is taken again before any other job can have it.
        ++active_;
        job.Verifying = VerifyAndPlace(job, ChecksumOf(job), multi_);
    }

    void StartLooking(Job& job) {
        job.Now = Stage::Looking;
        ++active_;
        job.Verifying = LookInPlace(job, multi_);
    }

    // A file in place that is not good is fetched again, and replaced.
    void Looked(Job& job) {
        --active_;
        job.Now = Stage::Waiting;
        job.Due = Clock::now();
        // A refusal needs nothing more: the job is waiting and due, and the next pass opens its
        // partial.
        if (!job.Verifying.get().Refusal) {
            SettleInPlace(job, Outcome::Present, {});
        }
    }

    void Verified(Job& job) {
        --active_;
        job.Now = Stage::Waiting;
        job.Due = Clock::now();
        const Verification verification = job.Verifying.get();
        // A Fault ends the file here, whatever archives are left. A Refusal is about the content,
        // so another try may help. With neither, the file is already at its final path.
        if (verification.Fault) {
            job.Partial.Discard();
            Settle(job, Outcome::Failed, {}, *verification.Fault);
            return;
        }
        if (!verification.Refusal) {
            SettleInPlace(job, Outcome::Fetched, settings_.Archives[job.ArchiveAt].Name);
            return;
        }
        // A refused partial is emptied in any case. If it had been resumed, the same archive gets
        // one more go from byte 0; that go has ResumedFrom at 0, so a second refusal moves on to
        // the next archive.
        const bool resumed = job.ResumedFrom > 0;
        if (!StartOverOrSettle(job)) {
            return;
        }
        // The bytes of an earlier transfer may be what spoils it.
        if (resumed && !job.RetriedFromZero) {
            job.RetriedFromZero = true;
            return;
        }
        ArchiveFailed(job, *verification.Refusal);
    }

    void Commit(Job& job) {
        if (const std::optional<std::string> fault = job.Partial.Commit(job.FinalPath)) {
            job.Partial.Discard();
            Settle(job, Outcome::Failed, {}, *fault);
            return;
        }
        SettleInPlace(job, Outcome::Fetched, settings_.Archives[job.ArchiveAt].Name);
    }

    // Returns whether the job is still alive; after false it is settled and its partial discarded.
    bool StartOverOrSettle(Job& job) {
        if (const std::optional<std::string> fault = job.Partial.StartOver()) {
            job.Partial.Discard();
            Settle(job, Outcome::Failed, {}, *fault);
            return false;
        }
        return true;
    }

    // Leaves the partial as it is, so the next attempt resumes where this one stopped.
    void Retry(Job& job, const std::string& reason, curl_off_t retryAfter) {
        ++job.Attempts;
        // Attempts counts those already made: with 4 in the settings there are three waits, and
        // the fourth failure gives up on the archive.
        if (job.Attempts >= settings_.Attempts) {
            ArchiveFailed(job, reason + " após " + AttemptsText(job.Attempts));
            return;
        }
        if (retryAfter > settings_.LongestRetryAfterSeconds) {
            ArchiveFailed(job, reason + "; o servidor pede que se volte daqui a " + std::to_string(retryAfter) + " s");
            return;
        }
        // The server's own wait wins when there is one. Otherwise each wait doubles the last: a
        // first backoff of 500 ms gives 500, 1000, 2000. The cap of 20 on the shift keeps many
        // attempts from overflowing it.
        const Milliseconds wait =
            retryAfter > 0 ? Milliseconds(retryAfter * 1000)
                           : Milliseconds(settings_.FirstBackoffMilliseconds << std::min(job.Attempts - 1, 20));
        job.Due = Clock::now() + wait;
    }

    void ArchiveFailed(Job& job, const std::string& reason) {
        // A caller may have settled the job just before, and settling it twice would count it
        // twice.
        if (job.Now == Stage::Settled) {
            return;
        }
        job.Tally.AnyFailed = true;
        job.Tally.LastFailure = settings_.Archives[job.ArchiveAt].Name + ": " + reason;
        NextArchive(job);
    }

    // The counts start afresh for each archive, but the partial is kept: whatever it holds is
    // resumed from the next one.
    void NextArchive(Job& job) {
        ++job.ArchiveAt;
        job.Attempts = 0;
        job.StartOvers = 0;
        job.RetriedFromZero = false;
        if (job.ArchiveAt < settings_.Archives.size()) {
            return;
        }
        const Settlement settlement = SettleUnfetched(*job.Wanted, job.Tally, settings_.Present);
        Settle(job, settlement.Result, {}, settlement.Reason);
    }

    // Runs once the lock is held and before this job asks for a list, hence the check without a
    // checksum.
    bool SettleIfInPlace(Job& job) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(job.FinalPath, error) ||
            CheckProductFile(job.FinalPath, *job.Wanted, std::nullopt)) {
            return false;
        }
        SettleInPlace(job, Outcome::Present, {});
        return true;
    }

    // A good file in place; with Uncompress, its decompressed file beside
    // it when that is missing.
    void SettleInPlace(Job& job, Outcome outcome, const std::string& archive) {
        FileResult result;
        result.Index = job.Index;
        result.Result = outcome;
        result.Archive = archive;
        result.Path = job.FinalPath;
        std::error_code error;
        result.Bytes = std::filesystem::file_size(job.FinalPath, error);
        if (settings_.Uncompress && CompressionOf(job.Wanted->Name) != Compression::None) {
            const std::string uncompressed =
                (std::filesystem::path(job.FinalPath).parent_path() / UncompressedName(job.Wanted->Name)).string();
            std::optional<std::string> fault;
            if (!std::filesystem::exists(uncompressed, error)) {
                fault = WriteUncompressed(job.FinalPath);
            }
            if (fault) {
                // The product itself is in place, but a missing decompressed file still makes the
                // result a failure, with its reason.
                result.Result = Outcome::Failed;
                result.Reason = *fault;
            } else {
                result.UncompressedPath = uncompressed;
            }
        }
        Finish(job, result);
    }

    void Settle(Job& job, Outcome outcome, const std::string& archive, const std::string& reason) {
        FileResult result;
        result.Index = job.Index;
        result.Result = outcome;
        result.Archive = archive;
        result.Path = job.FinalPath;
        result.Reason = reason;
        Finish(job, result);
    }

    // Every job ends here, exactly once: settled_ is what stops the loop, and a job counted twice
    // would stop it with another unfinished. The lock is let go before the observer hears of the
    // file.
    void Finish(Job& job, const FileResult& result) {
        job.Partial.Release();
        job.Now = Stage::Settled;
        ++settled_;
        observer_.Finished(result);
    }

    void Report(bool last) {
        const Clock::time_point now = Clock::now();
        if (!last && now - reported_ < ProgressPeriod) {
            return;
        }
        reported_ = now;
        Progress progress;
        progress.FilesDone = settled_;
        progress.FilesTotal = jobs_.size();
        progress.Bytes = bytes_;
        const double seconds = std::chrono::duration<double>(now - started_).count();
        // The speed is the mean since the start, waits included: 50 MB after 10 s is 5 MB/s. The
        // test avoids a division by zero at the very start.
        progress.BytesPerSecond = seconds > 0 ? static_cast<double>(bytes_) / seconds : 0;
        for (const auto& job : jobs_) {
            if (job->Now == Stage::Transferring) {
                progress.Current = job->Wanted->Name;
                break;
            }
        }
        observer_.Progressed(progress);
    }

    const FetchSettings& settings_;
    FetchObserver& observer_;
    CURLM* multi_;
    CURLSH* cookies_;
    std::size_t jobs_limit_;
    Clock::time_point started_;
    Clock::time_point reported_{};
    std::string netrc_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::map<std::string, ChecksumList> lists_;
    std::size_t active_ = 0;
    std::size_t settled_ = 0;
    std::uint64_t bytes_ = 0;
};

std::optional<std::string> StartLibcurl() {
    static std::once_flag once;
    static CURLcode started = CURLE_OK;
    // The result is kept, so every later call reports the same failure rather than trying again.
    std::call_once(once, [] { started = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (started != CURLE_OK) {
        return std::string("o libcurl não pôde começar: ") + curl_easy_strerror(started);
    }
    return std::nullopt;
}

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ShareDeleter {
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};

}  // namespace

std::optional<std::string> FetchFiles(std::span<const WantedFile> files, const FetchSettings& settings,
                                      FetchObserver& observer) {
    if (settings.Archives.empty()) {
        return "nenhum arquivo de produtos para consultar";
    }
    if (std::optional<std::string> fault = StartLibcurl()) {
        return fault;
    }
    std::error_code error;
    std::filesystem::create_directories(settings.Directory, error);
    if (error) {
        return "não foi possível criar a pasta " + settings.Directory + ": " + error.message();
    }
    // The order of these declarations matters: the Run goes first, then the multi handle, then the
    // cookies, which libcurl will not free while a handle still uses them.
    const std::unique_ptr<CURLSH, ShareDeleter> cookies(curl_share_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!cookies || !multi) {
        return "o libcurl não pôde preparar as transferências";
    }
    // Cookies set during one transfer, such as a login's, serve the others. No lock functions are
    // given, so the handles that share them must stay on this thread.
    curl_share_setopt(cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    // The same clamp as in Run, so that libcurl does not queue a job that holds a slot for want of
    // a total connection: 0 becomes 1, and 40 becomes 16.
    const std::size_t jobs = std::clamp<std::size_t>(settings.Jobs, 1, MostJobs);
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(jobs));
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, HostConnections);
    Run run(files, settings, observer, multi.get(), cookies.get());
    run.Go();
    return std::nullopt;
}

}  // namespace orbivane::fetch
