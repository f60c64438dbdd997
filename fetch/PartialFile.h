#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orbivane::fetch {

// The name of the partial of a file while it is downloaded: ".NAME.part"
// in the same folder, so that the rename into place is atomic.
std::string PartialPathOf(const std::string& folder, const std::string& name);

// A file being downloaded, open and locked (flock) against other runs
// for as long as this object holds it. Nothing is written under the final
// name but by Commit's rename.
class PartialFile {
public:
    enum class Opening { Locked, Busy, Fault };

    PartialFile() = default;
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();

    // Takes the partial's path. Makes its folders, opens or creates it and
    // takes its lock without waiting; when the file at the path is no
    // longer the one locked (another run renamed or removed it meanwhile),
    // opens it again. Returns Locked; Busy when another run holds the
    // lock (try again later); Fault with reason set on a system's fault.
    Opening Open(const std::string& path, std::string& reason);
    bool IsOpen() const { return descriptor_ >= 0; }

    // The bytes in it now, from an earlier run or this one.
    std::uint64_t Size() const;

    // Takes bytes and where they go. Returns nothing, or the system's
    // reason why they could not be written (a full disk ...).
    std::optional<std::string> WriteAt(const char* bytes, std::size_t count, std::uint64_t offset);

    // Empties it, for a download from byte 0. Returns nothing, or why not.
    std::optional<std::string> StartOver();

    // Takes the final path. Flushes the partial to disk and renames it into
    // place, then lets it go. Returns nothing, or why not.
    std::optional<std::string> Commit(const std::string& finalPath);

    // Removes it from the folder and lets it go.
    void Discard();

    // Lets it go, removing it when it is empty, and keeping its bytes
    // otherwise for the next run to resume.
    void Release();

private:
    void Close();

    int descriptor_ = -1;
    std::string path_;
};

}  // namespace orbivane::fetch
