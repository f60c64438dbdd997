#include "gnss/IgsArchives.h"

#include <algorithm>
#include <array>

namespace orbivane::igs {
namespace {

// The roots, checked on 2026-12-16 against the public sources cited
// (read, not fetched: orbivane never touches the network):
// - bkg: the BKG GNSS data centre. tomojitakasu/RTKLIB issue 740 (comment
//   of 2024-02-28) points users to https://igs.bkg.bund.de/root_ftp/IGS/
//   for precise ephemerides; public download scripts fetch the week
//   folders under its products/ (for example
//   .../root_ftp/IGS/products/2416/IGS0OPSFIN_20261200000_01D_15M_ORB.SP3.gz).
// - cddis: NASA's CDDIS, which asks for an Earthdata login.
//   commaai/gnss-data pull request 1 (2022) reads the ultra-rapid files in
//   https://cddis.nasa.gov/archive/gnss/products/2211/.
// - esa: ESA's GSSC. mockingbirdnest/Principia,
//   astronomy/standard_product_3/README.md, gives
//   ftp://gssc.esa.int/gnss/products/1180 for an IGS product of week 1180.
// - ign: the IGN. tomojitakasu/RTKLIB, data/URL_LIST.txt, fetches
//   ftp://igs.ensg.ign.fr/pub/igs/products/%W/igs%W%D.sp3.Z, and the
//   Principia README above gives the same tree on its present host,
//   ftp://igs.ign.fr/pub/igs/products/mgex/2000/.
// The checksum lists, searched for on 2026-12-18 in the same public
// sources:
// - cddis: SHA512SUMS, beside MD5SUMS, in its folders, in the lines of
//   sha512sum: 128 hexadecimal digits, two blanks, the file's bare name.
//   abhimhamane/bernese_automation (commit 30924325) keeps a copy of the
//   SHA512SUMS and MD5SUMS of the CDDIS folder gnss/data/daily/2020/007/20o/,
//   each naming that folder's files; BraydenJamesE/cddis-download,
//   download_cddis.py, reads the MD5SUMS of the folders under
//   gnss/products/realtime/. No copy of a week folder's own list was found:
//   that it holds one is the practice those folders show, and a folder
//   without one only goes unchecked against a list.
// - bkg, esa, ign: none found; no source found names a checksum list in
//   their week folders.
constexpr std::array<ArchiveRoot, 4> Roots{{
    {"bkg", "https://igs.bkg.bund.de/root_ftp/IGS/products/", ""},
    {"cddis", "https://cddis.nasa.gov/archive/gnss/products/", "SHA512SUMS"},
    {"esa", "ftp://gssc.esa.int/gnss/products/", ""},
    {"ign", "ftp://igs.ign.fr/pub/igs/products/", ""},
}};

}  // namespace

std::span<const ArchiveRoot> ArchiveRoots() {
    return Roots;
}

std::optional<ArchiveRoot> FindArchive(std::string_view name) {
    const auto found = std::ranges::find(Roots, name, &ArchiveRoot::Name);
    return found == Roots.end() ? std::nullopt : std::optional<ArchiveRoot>(*found);
}

}  // namespace orbivane::igs
