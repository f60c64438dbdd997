/*
 * Turns the value of --archive, or its absence, into the ordered archives that a fetch tries.
 * ReadArchiveList cuts the list at its commas, and ReadItem takes each piece either as a mirror's
 * root, when it opens with a known scheme, or as a name to look up in the IGS table. The first bad
 * item ends the reading, and its refusal is returned in place of the list.
 */
#include "cli/ArchiveList.h"

#include "cli/HelpLayout.h"
#include "cli/ShownArgument.h"
#include "cli/Utf8Decoding.h"
#include "gnss/IgsArchives.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace orbivane::cli {
namespace {

constexpr char ListSeparator = ',';
constexpr std::array<std::string_view, 3> RootSchemes{"https://", "http://", "ftp://"};

// The default order: BKG first, the one open archive over HTTPS, whose
// certificate is verified; then the two FTP archives; CDDIS last, since it
// answers only with an Earthdata login.
constexpr std::array<std::string_view, 3> OpenArchiveOrder{"bkg", "ign", "esa"};
constexpr std::string_view LoginArchive = "cddis";

fetch::Archive TableArchive(const igs::ArchiveRoot& root) {
    return {std::string(root.Name), std::string(root.Root), {}};
}

bool HoldsBlankOrControl(std::string_view text) {
    while (!text.empty()) {
        const Utf8Character decoded = DecodeUtf8(text);
        // Text that does not decode counts as held, which refuses the root. Going on would never
        // end, since a length of zero removes nothing.
        if (decoded.Length == 0) {
            return true;
        }
        if (decoded.CodePoint == ' ' || IsControlCodePoint(decoded.CodePoint)) {
            return true;
        }
        text.remove_prefix(decoded.Length);
    }
    return false;
}

Refusal Refuse(std::string message, std::string_view item) {
    return {message + ShownArgument(item)};
}

Refusable<fetch::Archive> ReadItem(std::string_view item) {
    if (item.empty()) {
        return Refusal{"nome vazio na lista de --archive"};
    }
    const auto scheme = std::ranges::find_if(RootSchemes, [item](std::string_view s) { return item.starts_with(s); });
    if (scheme == RootSchemes.end()) {
        const std::optional<igs::ArchiveRoot> root = igs::FindArchive(item);
        if (!root) {
            return Refuse("centro de dados desconhecido em --archive (use " + ArchiveNamesListed() +
                              ", ou a raiz de um espelho em https://, http:// ou ftp://): ",
                          item);
        }
        return TableArchive(*root);
    }
    // The length is compared first because the index after it would lie past the end of an item
    // that is only a scheme. A slash there means that no host follows.
    if (item.size() == scheme->size() || item[scheme->size()] == '/' || HoldsBlankOrControl(item)) {
        return Refuse("raiz de espelho inválida em --archive: ", item);
    }
    std::string root(item);
    if (!root.ends_with('/')) {
        root.push_back('/');
    }
    return fetch::Archive{root, root, std::string(MirrorChecksumList)};
}

}  // namespace

Refusable<std::vector<fetch::Archive>> ReadArchiveList(std::string_view list) {
    std::vector<fetch::Archive> archives;
    while (true) {
        const std::size_t comma = list.find(ListSeparator);
        const std::string_view item = list.substr(0, comma);
        const Refusable<fetch::Archive> archive = ReadItem(item);
        if (!archive) {
            return archive.Why();
        }
        // Roots are compared after ReadItem has closed them with a slash, so a mirror given once
        // with it and once without is a repeat.
        if (std::ranges::find(archives, archive->Root, &fetch::Archive::Root) != archives.end()) {
            return Refuse("repetido em --archive: ", item);
        }
        archives.push_back(*archive);
        if (comma == std::string_view::npos) {
            return archives;
        }
        // A trailing comma leaves an empty rest, which the next turn refuses as an empty name.
        list.remove_prefix(comma + 1);
    }
}

std::vector<fetch::Archive> DefaultArchives(bool earthdataLogin) {
    std::vector<fetch::Archive> archives;
    for (const std::string_view name : OpenArchiveOrder) {
        // The lookup is dereferenced unchecked, so each name in the order must stand in the
        // archive table.
        archives.push_back(TableArchive(*igs::FindArchive(name)));
    }
    if (earthdataLogin) {
        archives.push_back(TableArchive(*igs::FindArchive(LoginArchive)));
    }
    return archives;
}

}  // namespace orbivane::cli
