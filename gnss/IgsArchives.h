#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orbivane::igs {

// An IGS global data centre that files the IGS products by GPS week: the
// name a user gives it and the root under which its week folders lie, so
// that root, "WWWW/" and a file name make the file's address.
struct ArchiveRoot {
    std::string_view Name;  // "cddis" ...
    std::string_view Root;  // ends in "/"
};

// Every data centre known, in alphabetical order of name (IgsArchives.cpp
// cites the source of each root and the day it was checked).
std::span<const ArchiveRoot> ArchiveRoots();

// Takes a name, any text. Returns its data centre, or nothing for a name
// that is none of ArchiveRoots().
std::optional<ArchiveRoot> FindArchive(std::string_view name);

}  // namespace orbivane::igs
