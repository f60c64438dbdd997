/*
 * Checks how a downloaded product file is judged, how its checksum is found in a list, how its
 * name tells its compression and how its decompressed copy is written. The texts of an orbit, a
 * clock and an ERP are built at namespace scope, compressed in memory by Gzip or on disk by
 * compress(1), and handed over by path from a temporary folder that lives for one test.
 * CheckProductFile and WriteUncompressed return an optional reason: no value means success, so
 * EXPECT_FALSE marks the good cases. The programs compress, sha512sum and md5sum must be on PATH.
 */
#include "fetch/ProductCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orbivane::fetch {
namespace {

// 2024-03-10 00:00:00 (GPS week 2305, day 0, day of year 70) and
// 2024-03-09 06:00:00, in seconds from 1980-01-06 00:00:00, by hand.
constexpr std::int64_t March10 = 1394064000;
// 64800 seconds, or 18 hours, before March10, which is itself 2305 weeks of 604800 seconds.
constexpr std::int64_t March9At6 = 1393999200;

// A short SP3-d orbit of three epochs 15 minutes apart from the epoch
// given, its line 1 in the format's columns.
std::string Sp3(int year, int month, int day, int hour) {
    // The line takes 60 characters and its line break, well inside the 128 bytes. "%2d" pads with
    // a space, so month 3 is written " 3".
    std::array<char, 128> first{};
    std::snprintf(first.data(), first.size(), "#dP%4d %2d %2d %2d %2d %11.8f %7d ORBIT IGS20 FIT  IGS\n", year, month,
                  day, hour, 0, 0.0, 3);
    std::string text = first.data();
    text += "## 2305      0.00000000   900.00000000 60379 0.0000000000000\n";
    text += "+    2   G01G02  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n";
    text += "%c G  cc GPS ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n";
    text += "/* a fixture of the product check\n";
    for (int epoch = 0; epoch < 3; ++epoch) {
        std::array<char, 128> line{};
        std::snprintf(line.data(), line.size(), "*  %4d %2d %2d %2d %2d %11.8f\n", year, month, day, hour, 15 * epoch,
                      0.0);
        text += line.data();
        text += "PG01  -2346.212040  15867.543012  21118.734498    129.017377\n";
        text += "PG02  13112.364190 -12030.915107  19497.623013   -405.880102\n";
    }
    // The closing line matters to the tests: a .Z orbit that was cut short is recognised by its
    // absence.
    return text + "EOF\n";
}

const std::string March10Orbit = Sp3(2024, 3, 10, 0);

// The header labels start at column 61, where RINEX puts them, so the padding must survive any
// edit.
const std::string ClockText =
    "     3.00           C                   M                   RINEX VERSION / TYPE\n"
    "a fixture of the product check                              COMMENT\n"
    "                                                            END OF HEADER\n"
    "AS G01  2024 03 10 00 00  0.000000  1    1.234567890123E-04\n";

// MJD 60379.50 is noon of 2024-03-10. The lower-case test replaces everything up to the first line
// break, so the version must stay alone on the first line.
const std::string ErpText =
    "VERSION 2\n"
    "  MJD      Xpole   Ypole  UT1-UTC    LOD  Xsig  Ysig   UTsig LODsig  Nr Nf Nt     Xrt    Yrt  Xrtsig  Yrtsig\n"
    "60379.50   12345   45678  -123456   1234    10    10      5     5   100  1  99    100   -200     10      10\n";

// The gzip wrapper through zlib, as the archives' gzip writes it.
std::string Gzip(const std::string& text) {
    z_stream stream{};
    // MAX_WBITS + 16 is 15 + 16 = 31, which makes zlib write a gzip header and trailer instead of
    // its own.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Asked after deflateInit2, so that the bound counts the gzip wrapper. With this much room a
    // single deflate call with Z_FINISH must end the stream.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first word that a command prints.
std::string FirstWordOf(const std::string& command) {
    // The checksum programs print the digits, then a space and the name, so reading stops at the
    // first space. The shell splits the command, so the paths in it must hold no spaces.
    FILE* pipe = popen(command.c_str(), "r");
    std::string word;
    for (int character = std::fgetc(pipe); character != EOF && character != ' '; character = std::fgetc(pipe)) {
        word += static_cast<char>(character);
    }
    // A program that is not installed shows up here, as the shell then exits with 127.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return word;
}

class ProductFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a buffer it may change; the final
        // name is read back from the same string.
        std::string pattern = (std::filesystem::temp_directory_path() / "fetch-check-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = Folder / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Unix compress through compress(1), the program that made the
    // archives' ".Z" files.
    std::string UnixCompress(const std::string& text) const {
        const std::string plain = Write("plain-for-compress", text);
        const std::string command = "compress -c " + plain + " > " + plain + ".Z";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::string compressed = ReadFile(plain + ".Z");
        // Both working files go, because the decompression test compares the folder's whole list
        // of names.
        std::filesystem::remove(plain);
        std::filesystem::remove(plain + ".Z");
        return compressed;
    }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path Folder;
};

// Both names stand for the same day: 2024, day 070, 00:00 in the long one; week 2305, day 0 in the
// short one.
const std::string OrbitLong = "IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz";
const std::string OrbitShort = "igs23050.sp3.Z";

// The name and the first epoch are the parts that vary among the orbits of these tests. A content
// whose first epoch differs from firstEpoch is to be refused.
WantedFile Orbit(const std::string& name, std::int64_t firstEpoch = March10) {
    return {"final_orbit", "2305", name, Content::Orbit, firstEpoch, 0};
}

// One row of the table: Bytes are written under Wanted.Name, and the reason that comes back must
// contain Reason.
struct Verdict {
    std::string Title;
    WantedFile Wanted;
    std::optional<std::string> Bytes;  // nothing: no file at all
    std::string Reason;                // a word of the reason; empty: the file is good
};

TEST_F(ProductFiles, EachFileGetsItsVerdict) {
    const std::string gzipped = Gzip(March10Orbit);
    std::string flippedCrc = gzipped;
    flippedCrc[flippedCrc.size() - 8] ^= 0x01;  // the CRC-32 starts 8 bytes before the end
    std::string flippedData = gzipped;
    // The middle byte lies in the deflate data, behind the header and before the trailer, so this
    // damages the data itself and leaves the stored CRC as it was.
    flippedData[gzipped.size() / 2] ^= 0x10;
    const std::string compressed = UnixCompress(March10Orbit);
    const std::string halves = Gzip(March10Orbit.substr(0, 100)) + Gzip(March10Orbit.substr(100));
    // The cuts hit different places: 5 bytes off the end leave 3 of the 8-byte trailer, and 12
    // bytes kept are the 10-byte header and 2 bytes of data. After a complete member, "\x1f" could
    // begin another one and counts as truncated, while a zero byte or "garbage" could not and
    // counts as extra data.
    const std::vector<Verdict> verdicts{
        {"a gzip orbit under its long name", Orbit(OrbitLong), gzipped, ""},
        {"a .Z orbit under its short name", Orbit(OrbitShort), compressed, ""},
        {"an orbit as two gzip members", Orbit(OrbitLong), halves, ""},
        {"an ultra-rapid orbit, starting at 06 h", Orbit("IGS0OPSULT_20240690600_02D_15M_ORB.SP3.gz", March9At6),
         Gzip(Sp3(2024, 3, 9, 6)), ""},
        {"an orbit not compressed", Orbit("igs23050.sp3"), March10Orbit, ""},
        {"a clock",
         {"final_clock", "2305", "IGS0OPSFIN_20240700000_01D_30S_CLK.CLK.gz", Content::Clock, 0, 0},
         Gzip(ClockText),
         ""},
        {"an ERP in lower case",
         {"final_erp", "2305", "igs23057.erp.Z", Content::EarthRotation, 0, 0},
         UnixCompress("version 2\r\n" + ErpText.substr(ErpText.find('\n') + 1)),
         ""},
        {"a truncated gzip", Orbit(OrbitLong), gzipped.substr(0, gzipped.size() - 5), "truncado"},
        {"a gzip cut after its header", Orbit(OrbitLong), gzipped.substr(0, 12), "truncado"},
        // compress(1) writes no length and no checksum: only the orbit's
        // last line tells that the file was cut.
        {"a .Z orbit cut short", Orbit(OrbitShort), compressed.substr(0, compressed.size() * 2 / 3), "EOF"},
        {"a CRC that does not match", Orbit(OrbitLong), flippedCrc, "CRC"},
        {"a flipped byte in the compressed data", Orbit(OrbitLong), flippedData, "corrompido"},
        {"bytes after the last member", Orbit(OrbitLong), gzipped + "garbage", "dados a mais"},
        {"a zero byte after the last member", Orbit(OrbitLong), gzipped + std::string(1, '\0'), "dados a mais"},
        {"a member's first byte alone at the end", Orbit(OrbitLong), gzipped + "\x1f", "truncado"},
        {"an HTML page under a .gz name", Orbit(OrbitLong),
         "\n  <!DOCTYPE HTML>\n<html><head><title>Earthdata Login</title></head></html>\n", "página HTML"},
        {"an HTML page under a plain name", Orbit("igs23050.sp3"), "<HTML><body>Not Found</body></HTML>\n",
         "página HTML"},
        {"a text answer under a .gz name", Orbit(OrbitLong), "Service Unavailable\n", "página HTML"},
        {"a gzip file under a .Z name", Orbit(OrbitShort), gzipped, "comprimido em gzip"},
        {"a clock under an orbit's name", Orbit(OrbitLong), Gzip(ClockText), "relógio"},
        {"an ERP under an orbit's name", Orbit(OrbitLong), Gzip(ErpText), "ERP"},
        {"an orbit a day off", Orbit(OrbitLong), Gzip(Sp3(2024, 3, 11, 0)), "2024-03-11 00:00:00"},
        {"an orbit under a clock's name",
         {"final_clock", "2305", "IGS0OPSFIN_20240700000_01D_30S_CLK.CLK.gz", Content::Clock, 0, 0},
         gzipped,
         "órbita"},
        {"an orbit whose epoch cannot be read", Orbit(OrbitLong), Gzip("#dP2024 13 10  0  0  0.00000000\n"), "época"},
        {"an empty gzip content", Orbit(OrbitLong), Gzip(""), "vazio"},
        {"an empty file", Orbit(OrbitLong), "", "vazio"},
        {"no file", Orbit(OrbitLong), std::nullopt, "inexistente"},
    };
    for (const Verdict& verdict : verdicts) {
        const std::filesystem::path path = Folder / verdict.Wanted.Name;
        // Many rows share one name. Without this, the row with no file would find the one written
        // by the row before it.
        std::filesystem::remove(path);
        if (verdict.Bytes) {
            Write(verdict.Wanted.Name, *verdict.Bytes);
        }
        // With no checksum given, the verdict rests on the file's name and content.
        const std::optional<std::string> reason = CheckProductFile(path.string(), verdict.Wanted, std::nullopt);
        if (verdict.Reason.empty()) {
            EXPECT_FALSE(reason) << verdict.Title << ": " << reason.value_or("");
        } else {
            // Stops the test before the reason is dereferenced when a bad file was accepted.
            ASSERT_TRUE(reason) << verdict.Title;
            EXPECT_NE(reason->find(verdict.Reason), std::string::npos) << verdict.Title << ": " << *reason;
            // A reason is a fragment to be set into a longer message: not empty, no space in front
            // and no full stop at the end.
            EXPECT_TRUE(!reason->empty() && reason->front() != ' ' && reason->back() != '.') << *reason;
        }
    }
}

// The checksums come from coreutils' own programs, not from the library
// under test.
TEST_F(ProductFiles, TheChecksumMustMatchTheList) {
    const std::string path = Write(OrbitLong, Gzip(March10Orbit));
    const std::string sha512 = FirstWordOf("sha512sum " + path);
    const std::string md5 = FirstWordOf("md5sum " + path);
    ASSERT_EQ(sha512.size(), 128U);
    ASSERT_EQ(md5.size(), 32U);
    std::string otherSha512 = sha512;
    // Sure to change the digit: '0' becomes '1', and any other becomes '0'.
    otherSha512[5] = otherSha512[5] == '0' ? '1' : '0';
    std::string upperMd5 = md5;
    for (char& digit : upperMd5) {
        digit = static_cast<char>(std::toupper(digit));
    }
    EXPECT_FALSE(CheckProductFile(path, Orbit(OrbitLong), Checksum{"sha512", sha512}));
    EXPECT_FALSE(CheckProductFile(path, Orbit(OrbitLong), Checksum{"md5", upperMd5}));
    // The second and third have the right length for their algorithm, 32 and 64 digits, so it is
    // the value that has to be compared and not just the length.
    for (const Checksum& wrong : {Checksum{"sha512", otherSha512}, Checksum{"md5", sha512.substr(0, 32)},
                                  Checksum{"sha256", sha512.substr(0, 64)}}) {
        const auto reason = CheckProductFile(path, Orbit(OrbitLong), wrong);
        ASSERT_TRUE(reason) << wrong.Algorithm;
        EXPECT_NE(reason->find("soma " + wrong.Algorithm), std::string::npos) << *reason;
    }
    // An algorithm that the check does not know is a refusal, not a checksum to skip.
    EXPECT_TRUE(CheckProductFile(path, Orbit(OrbitLong), Checksum{"crc32", "00000000"}));
    // A file whose checksum matches and whose content is not the product
    // is still refused.
    const std::string clock = Write("clock-as-orbit.SP3.gz", Gzip(ClockText));
    const WantedFile clockAsOrbit = Orbit("clock-as-orbit.SP3.gz");
    EXPECT_TRUE(CheckProductFile(clock, clockAsOrbit, Checksum{"sha512", FirstWordOf("sha512sum " + clock)}));
}

// A list as sha512sum and md5sum write it, with the hand-made variants
// that folders hold: a binary mark, CRLF, paths, upper-case digits.
TEST(ChecksumList, FindsTheFileByItsWholeName) {
    const std::string a512(128, 'a');
    const std::string b512(128, 'b');
    const std::string c256(64, 'c');
    const std::string d5(32, 'd');
    // The first line's name ends in the wanted one and carries other digits, so a match by ending
    // would return b512 where a512 is expected. The algorithm follows from the count of digits:
    // 128, 64 or 32. The upper-case D's are to come back in lower case, as d5.
    const std::string list = b512 + "  xIGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz\n" +   //
                             a512 + " *IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz\r\n" +  //
                             c256 + "  ./IGS0OPSFIN_20240700000_01D_30S_CLK.CLK.gz\n" +  //
                             std::string(32, 'D') + "\t2305/igs23050.sp3.Z\n" +          //
                             "not a checksum line igs23051.sp3.Z\n" +                    //
                             std::string(40, 'e') + "  igs23052.sp3.Z\n" +               // SHA-1: not taken
                             "\\" + a512 + "  igs23053\\nsp3.Z\n" +                      //
                             b512 + "  igs23054.sp3.Z";                                  // no final newline
    const std::vector<std::pair<std::string, std::optional<Checksum>>> cases{
        {"IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz", Checksum{"sha512", a512}},
        {"IGS0OPSFIN_20240700000_01D_30S_CLK.CLK.gz", Checksum{"sha256", c256}},
        {"igs23050.sp3.Z", Checksum{"md5", d5}},
        {"igs23054.sp3.Z", Checksum{"sha512", b512}},
        {"ORB.SP3.gz", std::nullopt},
        {"igs23051.sp3.Z", std::nullopt},
        {"igs23052.sp3.Z", std::nullopt},
        {"igs23053", std::nullopt},
        {"igs23055.sp3.Z", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        const std::optional<Checksum> found = FindChecksum(list, name);
        // Both must agree on having a value before either is dereferenced below.
        ASSERT_EQ(found.has_value(), expected.has_value()) << name;
        if (expected) {
            EXPECT_EQ(found->Algorithm, expected->Algorithm) << name;
            EXPECT_EQ(found->Hex, expected->Hex) << name;
        }
    }
    EXPECT_FALSE(FindChecksum("", "igs23050.sp3.Z"));
}

TEST(ProductNames, CompressionAndUncompressedName) {
    EXPECT_EQ(CompressionOf(OrbitLong), Compression::Gzip);
    EXPECT_EQ(CompressionOf(OrbitShort), Compression::UnixCompress);
    EXPECT_EQ(CompressionOf("igs23050.sp3"), Compression::None);
    // The ending is compared with its case: ".z" is not ".Z".
    EXPECT_EQ(CompressionOf("igs23050.sp3.z"), Compression::None);
    EXPECT_EQ(UncompressedName(OrbitLong), "IGS0OPSFIN_20240700000_01D_15M_ORB.SP3");
    EXPECT_EQ(UncompressedName(OrbitShort), "igs23050.sp3");
    EXPECT_EQ(UncompressedName("igs23050.sp3"), "igs23050.sp3");
}

// The decompressed file holds exactly the content, with the compressed
// file's permissions, and nothing else is left in the folder; a file that
// cannot be decompressed leaves nothing.
TEST_F(ProductFiles, WritesTheUncompressedFileBeside) {
    const std::string bigger = [] {
        std::string text;
        while (text.size() < 300 * 1024) {  // several chunks in and out
            text += March10Orbit;
        }
        return text;
    }();
    // The two sources decompress to different names, so neither result can overwrite the other.
    const std::string gz = Write(OrbitLong, Gzip(bigger));
    const std::string z = Write(OrbitShort, UnixCompress(bigger));
    // A umask of 022 would give a new file 0644, so finding 0640 on the result shows that the mode
    // was carried over.
    ASSERT_EQ(chmod(gz.c_str(), 0640), 0);
    EXPECT_FALSE(WriteUncompressed(gz));
    EXPECT_FALSE(WriteUncompressed(z));
    EXPECT_EQ(ReadFile(Folder / "IGS0OPSFIN_20240700000_01D_15M_ORB.SP3"), bigger);
    EXPECT_EQ(ReadFile(Folder / "igs23050.sp3"), bigger);
    struct stat status {};
    ASSERT_EQ(stat((Folder / "IGS0OPSFIN_20240700000_01D_15M_ORB.SP3").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640U);
    // Compares the whole folder, so a temporary file left under some other name fails the test
    // too.
    EXPECT_EQ(Names(),
              (std::set<std::string>{OrbitLong, OrbitShort, "IGS0OPSFIN_20240700000_01D_15M_ORB.SP3", "igs23050.sp3"}));

    // Written again over an older file, it replaces it.
    Write("igs23050.sp3", "an older file\n");
    EXPECT_FALSE(WriteUncompressed(z));
    EXPECT_EQ(ReadFile(Folder / "igs23050.sp3"), bigger);

    const std::string gzipped = Gzip(bigger);
    // Half of the gzip still decompresses for a while before the end is missed, so output may have
    // been started when the failure comes.
    const std::string cut = Write("igs23051.sp3.gz", gzipped.substr(0, gzipped.size() / 2));
    const auto reason = WriteUncompressed(cut);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("truncado"), std::string::npos) << *reason;
    EXPECT_EQ(Names().count("igs23051.sp3"), 0U);
    // The four files from above and the cut source. A leftover would make six.
    EXPECT_EQ(Names().size(), 5U);
    // A source that does not exist and, below, one whose name has no compression ending: both are
    // failures, though the second file is there.
    EXPECT_TRUE(WriteUncompressed((Folder / "igs23059.sp3.gz").string()));
    EXPECT_TRUE(WriteUncompressed((Folder / "igs23050.sp3").string()));
}

}  // namespace
}  // namespace orbivane::fetch
