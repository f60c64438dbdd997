#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orbivane::igs {

// An IGS global data centre that files the IGS products by GPS week: the
// name a user gives it and the root under which its week folders lie, so
// that root, "WWWW/" and a file name make the file's address; and the name
// of the checksum list that it keeps in each folder (lines as sha512sum
// writes them), so that root, "WWWW/" and that name make the list's.
struct ArchiveRoot {
    std::string_view Name;          // "cddis" ...
    std::string_view Root;          // ends in "/"
    std::string_view ChecksumList;  // "SHA512SUMS"; empty when no public source shows one
};

// Every data centre known, in alphabetical order of name (IgsArchives.cpp
// cites the source of each root and checksum list and the day it was
// checked).
std::span<const ArchiveRoot> ArchiveRoots();

// Takes a name, any text. Returns its data centre, or nothing for a name
// that is none of ArchiveRoots().
std::optional<ArchiveRoot> FindArchive(std::string_view name);

}  // namespace orbivane::igs
