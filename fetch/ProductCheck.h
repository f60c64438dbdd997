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
// list gives one, its checksum. Reads the file whole, streamed: checks the
// checksum, decompresses it completely (gzip: every member, its CRC and
// length; Unix compress through libarchive) and reads the head of the
// content: an SP3 orbit whose first epoch is wanted.FirstEpoch, a RINEX
// clock file, an IGS ERP file. Returns nothing when the file is good;
// otherwise, in Portuguese, why it is not: an HTML page, a truncated or
// corrupt file, a checksum that differs, the wrong product, a file that
// cannot be read.
std::optional<std::string> CheckProductFile(const std::string& path, const WantedFile& wanted,
                                            const std::optional<Checksum>& checksum);

// Takes a checksum list's text (the lines that sha512sum, sha256sum or
// md5sum write: hexadecimal digits, blanks, an optional "*", a file name)
// and a file name. Returns the file's checksum in it, its algorithm from
// the digits' count, or nothing when the list does not name the file.
std::optional<Checksum> FindChecksum(std::string_view list, std::string_view name);

// Takes the path of a verified compressed file. Writes its decompressed
// content beside it, under UncompressedName, through a temporary file
// renamed into place. Returns nothing when done; otherwise why not.
std::optional<std::string> WriteUncompressed(const std::string& path);

}  // namespace orbivane::fetch
