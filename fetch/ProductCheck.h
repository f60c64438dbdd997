#pragma once

#include "fetch/FetchRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace orbivane::fetch {

// How a product file is compressed, from its name's ending: ".gz" gzip,
// ".Z" Unix compress, anything else none.
enum class Compression { Gzip, UnixCompress, None };
Compression CompressionOf(std::string_view name);

// The name of the decompressed file: name without ".gz" or ".Z"; name
// itself when it is not compressed.
std::string UncompressedName(std::string_view name);

// A file's expected checksum, from the folder's checksum list.
struct Checksum {
    std::string Algorithm;  // "sha512", "sha256" or "md5"
    std::string Hex;        // lower-case hexadecimal digits
};

// Takes the path of a file on disk, the file it should be (its name,
// which gives its compression, and its content) and, when the archive's
// list gives one, its checksum. Reads the file whole, once, streamed in
// chunks with constant memory: checks the checksum, decompresses it
// completely (gzip: every member, its CRC and length, nothing after the
// last; Unix compress through libarchive) and reads the head of the
// content: an SP3 orbit (SP3-a to SP3-d) whose first epoch is
// wanted.FirstEpoch and whose last line is "EOF", a RINEX clock file, an
// IGS ERP file. Returns nothing when the file is good; otherwise, in
// Portuguese, one sentence that starts in lower case, why it is not: an
// HTML page (also any file under a compressed name that is not compressed
// at all: what an archive answers in place of the product), a truncated
// or corrupt file, a checksum that differs, the wrong product, an empty
// file, a file that cannot be read.
std::optional<std::string> CheckProductFile(const std::string& path, const WantedFile& wanted,
                                            const std::optional<Checksum>& checksum);

// Takes a checksum list's text (the lines that sha512sum, sha256sum or
// md5sum write: hexadecimal digits, blanks, an optional "*", a file name;
// CRLF line ends too) and a file name. Returns the file's checksum from the
// first line that names it, bare or at the end of a path ("./name",
// "2238/name"), its algorithm from the digits' count (128, 64, 32) and its
// digits in lower case; nothing when no line names the file.
std::optional<Checksum> FindChecksum(std::string_view list, std::string_view name);

// Takes the path of a verified compressed file (".gz" or ".Z"). Writes
// its decompressed content beside it, under UncompressedName, with the
// compressed file's permissions: through a temporary file in the same
// folder (the final name plus ".tmp." and six characters), flushed to the
// disk and renamed into place, so that the final name never holds a part.
// Returns nothing when done; otherwise, in Portuguese, why not (a full
// disk, a corrupt file), and then no temporary is left.
std::optional<std::string> WriteUncompressed(const std::string& path);

}  // namespace orbivane::fetch
