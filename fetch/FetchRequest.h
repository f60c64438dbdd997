#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orbivane::fetch {

// What a product file holds, as its header must say.
enum class Content {
    Orbit,          // SP3 (versions a to d), its first epoch the start its name gives
    Clock,          // RINEX clock
    EarthRotation,  // IGS ERP
};

// One file to bring: where the archives file it and what it must hold.
struct WantedFile {
    std::string Product;  // the record's product key, "final_orbit" ...
    std::string Folder;   // the GPS week folder, "2238"
    std::string Name;     // the file's name, "IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz"
    Content Kind;
    // For an orbit, the first epoch that its header must give, in seconds
    // from 1980-01-06 00:00:00 GPS time (SP3 epochs are in GPS time); not
    // checked for the other contents.
    std::int64_t FirstEpoch = 0;
    // When the IGS usually publishes it: seconds from 1980-01-06 00:00:00
    // UTC on the clock of the day, as igs::UsualPublication gives it.
    std::int64_t UsualPublication = 0;
};

// An archive to try: a name of the archive table ("bkg") or the root a
// user gave, and the root under which its week folders lie (ends in "/").
struct Archive {
    std::string Name;
    std::string Root;
    // The name of the folder's checksum list that the archive publishes
    // ("SHA512SUMS"), or empty when it publishes none.
    std::string ChecksumList;
};

// How a run fetches. The limits have the values a user gets; tests make
// them short.
struct FetchSettings {
    std::string Directory;          // files land in Directory/Folder/Name
    std::vector<Archive> Archives;  // in the order to try, at least one
    std::size_t Jobs = 4;           // transfers at once, 1 to 16; at most two per host whatever it is
    bool Uncompress = false;        // also write the decompressed file beside the compressed one
    std::string NetrcPath;          // the user's ~/.netrc; empty: no credentials
    std::int64_t Present = 0;       // the present, on the clock of UsualPublication
    std::int64_t ConnectTimeoutSeconds = 30;
    std::int64_t LowSpeedBytesPerSecond = 100;                // slower than this ...
    std::int64_t LowSpeedSeconds = 60;                        // ... for this long is a stalled transfer
    std::int32_t Attempts = 3;                                // tries of an archive on transient faults
    std::int64_t FirstBackoffMilliseconds = 1000;             // then twice as long each time
    std::int64_t LongestRetryAfterSeconds = 120;              // a longer Retry-After gives up on the archive
    std::uint64_t LargestFileBytes = std::uint64_t{1} << 30;  // far above any product file
};

enum class Outcome {
    Fetched,          // brought, verified and in place
    Present,          // already in place and verified; nothing was downloaded
    NotYetPublished,  // on no archive, and the present is before its usual publication
    NotFound,         // on no archive, though usually published by now
    Failed,           // an archive or the machine failed, and no archive gave a good file
};

// What became of one wanted file.
struct FileResult {
    std::size_t Index = 0;  // of the file in the wanted files
    Outcome Result = Outcome::Failed;
    std::string Archive;                          // the archive's name that gave it; empty when none did
    std::string Path;                             // Directory/Folder/Name
    std::uint64_t Bytes = 0;                      // the file's size in place (Fetched, Present)
    std::string Reason;                           // why, in Portuguese, for anything but Fetched and Present
    std::optional<std::string> UncompressedPath;  // with Uncompress, the decompressed file in place
};

// How far a run has come, for a progress display.
struct Progress {
    std::size_t FilesDone = 0;
    std::size_t FilesTotal = 0;
    std::uint64_t Bytes = 0;    // received in this run, all files
    double BytesPerSecond = 0;  // over the run so far
    std::string Current;        // the name of a file in transfer; empty when none is
};

// What a run tells as it goes; called on the thread that called
// FetchFiles, never twice at once.
class FetchObserver {
public:
    virtual ~FetchObserver() = default;
    // Once for each wanted file, as it is settled, in any order.
    virtual void Finished(const FileResult& result) = 0;
    // Now and then, at most about ten times a second.
    virtual void Progressed(const Progress& progress) = 0;
};

}  // namespace orbivane::fetch
