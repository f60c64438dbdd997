/*
 * Tests ReadFileSpan on small GNSS files kept as strings: RINEX, Compact RINEX, SP3 and clock
 * files, written to a temporary folder and read back from disk. Cases pairs a fixture and a
 * packing with the span or the refusal it should give, and the main test writes, reads and
 * compares them one after another, with times turned into text on the file's own scale and on GPS
 * time. Two further tests cover a day-long file and files that are cut short or absent. The
 * fixture strings are built from one another at start-up, in order of definition, so a string has
 * to stay below those it uses.
 */
#include "formats/FileSpan.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using orbivane::formats::FileKind;
using orbivane::formats::FileSpan;
using orbivane::formats::ReadFileSpan;
using orbivane::formats::SpanRefusal;
using orbivane::scales::TimeScale;
namespace gps = orbivane::gps;

// A header line: its fields in columns 1-60, its label from 61.
std::string H(const std::string& fields, const std::string& label) {
    // The resize cuts as well as pads: fields longer than 60 characters would lose their end, but
    // the label would still start in its column.
    std::string line = fields;
    line.resize(60, ' ');
    return line + label + "\n";
}

// The line has to bring its own newline, since nothing is put between the copies.
std::string Repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += line;
    }
    return lines;
}

// Five observations of 16 columns: a number with three decimals in 14, then a loss-of-lock digit
// and a signal strength digit, either of which may be blank. Five fill the 80 columns of a RINEX 2
// line.
const std::string Values5 = "  20000000.000 8  20000000.123 8  20000000.456 8  -1234567.000 7        45.000  \n";
// The sixth and seventh values of a satellite with 7 types, which RINEX 2 puts on a second line.
const std::string Values2 = "  20000000.000 8  20000000.123 8\n";

// RINEX 2.11: 7 values a satellite (two lines each), 13 satellites on an
// epoch line and its continuation, an event (flag 4) whose header lines
// bring the types down to 5 (one line each).
const std::string Rinex2Header =
    H("     2.11           OBSERVATION DATA    M (MIXED)", "RINEX VERSION / TYPE") + H("ALGO", "MARKER NAME") +
    H("     7    C1    L1    L2    P2    S1    S2    C2", "# / TYPES OF OBSERV") + H("    30.000", "INTERVAL") +
    H("  2022    11    27     0     0    0.0000000     GPS", "TIME OF FIRST OBS") +
    H("  2022    11    27     0     1    0.0000000     GPS", "TIME OF LAST OBS") + H("", "END OF HEADER");
// Twelve satellites fill the first epoch line, so G13 goes on a continuation line behind 32
// blanks. The event line has no time: flag 4 and the count 2 say that two header lines follow.
// After them a satellite takes one line instead of two, so a reader that kept the 7 types would
// lose its place in the second epoch. Three real epochs remain: 00:00:00, 00:00:30 and 00:01:00.
const std::string Rinex2Epochs =
    " 22 11 27  0  0  0.0000000  0 13G01G02G03G04G05G06G07G08G09G10G11G12\n"
    "                                G13\n" +
    Repeat(Values5 + Values2, 13) + "                            4  2\n" + H("types changed", "COMMENT") +
    H("     5    C1    L1    L2    P2    S1", "# / TYPES OF OBSERV") + " 22 11 27  0  0 30.0000000  0  2G01R02\n" +
    Repeat(Values5, 2) + " 22 11 27  0  1  0.0000000  0  2G01G02\n" + Repeat(Values5, 2);
// Header and epochs are separate strings because the Compact RINEX version carries the same header
// uncompressed, below its own two lines.
const std::string Rinex2 = Rinex2Header + Rinex2Epochs;

// Compact RINEX 1.0 of the same file, written by hand from the format:
// the first epoch and the event whole ("&"), the last epoch as the
// characters that changed ("&" where a digit became a blank); a clock line
// and one line a satellite after each epoch.
const std::string Crinex1 =
    "1.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n"
    "RNX2CRX ver.4.1.0                       27-Nov-22 00:00     CRINEX PROG / DATE\n" +
    Rinex2Header + "&22 11 27  0  0  0.0000000  0 13G01G02G03G04G05G06G07G08G09G10G11G12G13\n\n" +
    Repeat("3&20000000000 3&20000000123 3&20000000456 3&-1234567000 3&45000 3&0 3&0\n", 13) +
    "&                           4  2\n" + H("types changed", "COMMENT") +
    H("     5    C1    L1    L2    P2    S1", "# / TYPES OF OBSERV") + "&22 11 27  0  0 30.0000000  0  2G01R02\n\n" +
    Repeat("3&20000000000 3&20000000123 3&20000000456 3&-1234567000 3&45000\n", 2) +
    "              1 &                  G\n\n" + Repeat("1 2 3 4 5\n", 2);

// RINEX 3.04 on Galileo time: a cycle slip record (flag 6, not an epoch)
// and an event (flag 4) among the epochs.
std::string Rinex3Header(const std::string& lastObservation) {
    // Gives seven lines when lastObservation is one header line and six when it is empty; the
    // expected line numbers in Cases count on the seven. The argument needs its own newline, as H
    // gives it.
    return H("     3.04           OBSERVATION DATA    M", "RINEX VERSION / TYPE") + H("ALGO00CAN", "MARKER NAME") +
           H("    30.000", "INTERVAL") + H("     3", "# OF SATELLITES") +
           H("  2022    11    27    12     0    0.0000000     GAL", "TIME OF FIRST OBS") + lastObservation +
           H("", "END OF HEADER");
}
// Agrees with the last epoch of Rinex3Epochs, so the file should give no note.
const std::string Rinex3Last = H("  2022    11    27    12     1    0.0000000     GAL", "TIME OF LAST OBS");
// In RINEX 3 a satellite keeps all its values on one line behind its identifier. The repeated
// lines all name G01, so the 3 satellites expected of this file match its header and not the
// number of different identifiers in the plain text.
const std::string Sat = "G01  20000000.000 8  20000000.123 8\n";
// Twelve lines: 4 for the first epoch, 2 for the cycle slip record, 3 for the second epoch, 2 for
// the event and its comment, then the last epoch's line as the 12th, followed by its satellite.
// The cycle slip record has the same time as the second epoch, so counting it would give 4 epochs
// instead of 3.
const std::string Rinex3Epochs =
    "> 2022 11 27 12 00  0.0000000  0  3\n" + Repeat(Sat, 3) + "> 2022 11 27 12 00 30.0000000  6  1\n" + Sat +
    "> 2022 11 27 12 00 30.0000000  0  2\n" + Repeat(Sat, 2) + ">                              4  1\n" +
    H("moved", "COMMENT") + "> 2022 11 27 12 01  0.0000000  0  1\n" + Sat;
const std::string Rinex3 = Rinex3Header(Rinex3Last) + Rinex3Epochs;

// Compact RINEX 3.0 of it.
const std::string Crinex3 =
    "3.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n"
    "RNX2CRX ver.4.1.0                       27-Nov-22 12:00     CRINEX PROG / DATE\n" +
    Rinex3Header(Rinex3Last) + "> 2022 11 27 12 00  0.0000000  0  3      G01E11R02\n\n" + Repeat("3&1 3&2\n", 3) +
    "                   3           6  1         &&&&&&\n\n" + "1 2\n" +
    "                               0  2         E11\n\n" + Repeat("1 2\n", 2) +
    ">                              4  1\n" + H("moved", "COMMENT") +
    "> 2022 11 27 12 01  0.0000000  0  1      G01\n\n" + "1 2\n";

// A RINEX 3 continuation line: four blanks, then four numbers of 19 columns.
const std::string Orbit3 = "     1.000000000000E+00 2.000000000000E+00 3.000000000000E+00 4.000000000000E+00\n";
// The RINEX 2 form has three blanks in front, and its exponents are written with D, which ordinary
// C++ number parsing does not take as an exponent.
const std::string Orbit2 = "    1.000000000000D+00 2.000000000000D+00 3.000000000000D+00 4.000000000000D+00\n";
const std::string Rinex3NavigationHead =
    H("     3.04           N: GNSS NAV DATA    M: MIXED", "RINEX VERSION / TYPE") + H("", "END OF HEADER");
// Ends the first line of a navigation record, right after the satellite and its time. A GPS,
// Galileo or BeiDou record then has seven lines more; a GLONASS one has three in RINEX 3.04 and
// four in RINEX 4.
const std::string Clock3 = " 1.000000000000E-05 0.000000000000E+00 0.000000000000E+00\n";

// Records out of time order, each on its constellation's scale: GLONASS
// in UTC (18 s behind GPS time in 2022), BeiDou 14 s behind.
const std::string Rinex3Navigation =
    Rinex3NavigationHead + "G01 2022 11 27 14 00 00" + Clock3 + Repeat(Orbit3, 7) + "G01 2022 11 27 12 00 00" + Clock3 +
    Repeat(Orbit3, 7) + "R02 2022 11 27 11 45 00" + Clock3 + Repeat(Orbit3, 3) + "E11 2022 11 27 15 10 00" + Clock3 +
    Repeat(Orbit3, 7) + "C05 2022 11 27 15 59 46" + Clock3 + Repeat(Orbit3, 7);

// RINEX 4: "> EPH" records, and a system time offset record (STO) whose
// epoch is no record of an ephemeris.
const std::string Rinex4Navigation = H("     4.00           N: GNSS NAV DATA    M: MIXED", "RINEX VERSION / TYPE") +
                                     H("", "END OF HEADER") + "> EPH G01 LNAV\n" + "G01 2022 11 27 12 00 00" + Clock3 +
                                     Repeat(Orbit3, 7) + "> STO G01 LNAV\n" + "    2022 11 27 00 00 00 GPUT\n" +
                                     Orbit3 + "> EPH R02 FDMA\n" + "R02 2022 11 27 11 45 00" + Clock3 +
                                     Repeat(Orbit3, 4);

// Here a record starts with a bare satellite number and a two-digit year. The 14:00 record stands
// before the 12:00 one, so the first and last times have to come from comparing the records, not
// from their places in the file.
const std::string Rinex2GpsNavigation =
    H("     2.11           N: GPS NAV DATA", "RINEX VERSION / TYPE") + H("", "END OF HEADER") +
    " 1 22 11 27 14  0  0.0 1.000000000000D-05 0.000000000000D+00 0.000000000000D+00\n" + Repeat(Orbit2, 7) +
    "12 22 11 27 12  0  0.0 1.000000000000D-05 0.000000000000D+00 0.000000000000D+00\n" + Repeat(Orbit2, 7);

// A GLONASS record with two of its three continuation lines.
const std::string Rinex2GlonassCut =
    H("     2.11           G: GLONASS NAV DATA", "RINEX VERSION / TYPE") + H("", "END OF HEADER") +
    " 3 22 11 27 11 45  0.0 1.000000000000D-05 0.000000000000D+00 0.000000000000D+00\n" + Repeat(Orbit2, 3) +
    " 4 22 11 27 11 45  0.0 1.000000000000D-05 0.000000000000D+00 0.000000000000D+00\n" + Repeat(Orbit2, 2);

std::string Sp3(char version, const std::string& timeSystem, const std::string& end) {
    const std::string epochs[] = {"*  2022 11 27  0  0  0.00000000\n", "*  2022 11 27  0 15  0.00000000\n",
                                  "*  2022 11 27  0 30  0.00000000\n"};
    // The second line states an interval of 900 s, which matches the 15 minutes between the epochs
    // and the expected 900'000'000'000 ns. The time system goes in the first %c line, at columns
    // 10 to 12.
    std::string text = std::string("#") + version + "P2022 11 27  0  0  0.00000000       3 ORBIT IGS20 FIT  IGS\n" +
                       "## 2238      0.00000000   900.00000000 59910 0.0000000000000\n" +
                       "+    2   G01G02  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n" + "%c G  cc " + timeSystem +
                       " ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n" +
                       "%c cc cc ccc ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n" + "/* a comment\n";
    for (const std::string& epoch : epochs) {
        text += epoch + "PG01  15000.000000  20000.000000   5000.000000    100.000000\n" +
                "PG02 -15000.000000  20000.000000   5000.000000    100.000000\n";
    }
    return text + end;
}

// Six records share three times, and three epochs are expected. The last record announces 3 values
// and so runs on to a second line, which must not be taken for a record. There is no interval line
// in the header, and the expected interval is empty although the epochs are 30 s apart.
const std::string Clock = H("     3.04           C                   M", "RINEX VERSION / TYPE") +
                          H("   GPS", "TIME SYSTEM ID") + H("     2", "# OF SOLN SATS") + H("", "END OF HEADER") +
                          "AR ALGO00CAN 2022 11 27 00 00  0.000000  1   -1.234567890123E-09\n"
                          "AS G01       2022 11 27 00 00  0.000000  2    1.234567890123E-04  1.000000000000E-11\n"
                          "AS G02       2022 11 27 00 00  0.000000  1    1.234567890123E-04\n"
                          "AS G01       2022 11 27 00 00 30.000000  1    1.234567890123E-04\n"
                          "AS G02       2022 11 27 00 00 30.000000  1    1.234567890123E-04\n"
                          "AS G01       2022 11 27 00 01  0.000000  3    1.234567890123E-04  1.000000000000E-11\n"
                          "    1.000000000000E-12\n";

// Gzip is written with zlib inside the test, while Compress and Bzip2 run the command-line tools
// of those names, which therefore have to be installed.
enum class Packing { Plain, Gzip, Compress, Bzip2 };

// Filled by position in Cases, so a change in the order of the fields has to be made there too.
struct Expected {
    FileKind Kind;
    std::string Version;
    std::string Compression;
    TimeScale Scale;
    std::string First;  // on the file's scale
    std::string Last;
    // The same instant as First, moved to GPS time. For the SP3 file on GLONASS time, 2022-11-27
    // 00:00:00 less 3 hours plus 18 leap seconds gives 2022-11-26 21:00:18.
    std::string FirstGps;
    std::string LastGps;
    std::int64_t Epochs;
    // Empty where the fixture's header states no interval, as with the clock and navigation files.
    std::optional<std::int64_t> IntervalNanoseconds;
    std::optional<std::string> Marker;
    std::optional<std::int64_t> Satellites;
    // How many notes the reader should leave; their wording is not compared.
    std::size_t Notes;
};

struct Refused {
    // Counted from 1 in the decompressed text, with 0 for a refusal that concerns the file as a
    // whole, such as an empty one.
    std::int64_t Line;
    std::string Says;  // a part of the sentence
    // True when the cause lies outside the file's content: here, a missing leap second list.
    bool OfTheMachine = false;
};

struct Case {
    // Serves as the file name on disk and as the label in failure messages. It ends up inside
    // single quotes in a shell command, so it must not contain one. Several gzip cases have no .gz
    // ending and still expect "gzip", so the compression has to be recognised without the name's
    // help.
    std::string Name;
    std::string Content;
    Packing Packed;
    std::variant<Expected, Refused> Outcome;
    bool WithList = true;
};

constexpr std::int64_t ThirtySeconds = 30'000'000'000;

// Shared by the plain file, its three packings and its Compact RINEX form, which must all give the
// same span apart from the compression text. Satellites is empty because this header does not
// state their number.
const Expected Rinex2Span{FileKind::Observation,
                          "2.11",
                          "",
                          TimeScale::Gps,
                          "2022-11-27 00:00:00",
                          "2022-11-27 00:01:00",
                          "2022-11-27 00:00:00",
                          "2022-11-27 00:01:00",
                          3,
                          ThirtySeconds,
                          "ALGO",
                          std::nullopt,
                          0};

// Takes its argument by value, so the shared constant stays as it was.
Expected With(Expected expected, const std::string& compression) {
    expected.Compression = compression;
    return expected;
}

// The times on both scales are the same, because Galileo time runs level with GPS time to the
// second.
const Expected Rinex3Span{FileKind::Observation,
                          "3.04",
                          "",
                          TimeScale::Galileo,
                          "2022-11-27 12:00:00",
                          "2022-11-27 12:01:00",
                          "2022-11-27 12:00:00",
                          "2022-11-27 12:01:00",
                          3,
                          ThirtySeconds,
                          "ALGO00CAN",
                          3,
                          0};

std::vector<Case> Cases() {
    // The line numbers of the refusals count the fixtures' lines.
    const std::int64_t rinex3LastEpoch = 7 + 12;
    // Header 7, first epoch 2 + 26, event 3, second epoch 3, then the last epoch's own line: 42.
    // The cut file lacks its final satellite line, and the refusal should name the epoch that was
    // left incomplete, not the end of the file.
    const std::int64_t rinex2LastEpoch = 7 + 2 + 26 + 3 + 3 + 1;
    // For the file whose header puts the last observation at 12:02 while its epochs end at 12:01.
    // The epochs decide the span, and the contradiction costs one note, not a refusal.
    Expected disagreeing = Rinex3Span;
    disagreeing.Notes = 1;
    return {
        {"rinex2", Rinex2, Packing::Plain, Rinex2Span},
        {"rinex2.gz", Rinex2, Packing::Gzip, With(Rinex2Span, "gzip")},
        {"rinex2.Z", Rinex2, Packing::Compress, With(Rinex2Span, "compress")},
        {"rinex2.bz2", Rinex2, Packing::Bzip2, With(Rinex2Span, "bzip2")},
        {"rinex2-cut", Rinex2.substr(0, Rinex2.size() - Values5.size()), Packing::Plain,
         Refused{rinex2LastEpoch, "cortado"}},
        {"crinex1.gz", Crinex1, Packing::Gzip, With(Rinex2Span, "gzip, hatanaka 1.0")},
        {"rinex3", Rinex3, Packing::Plain, Rinex3Span},
        {"rinex3-no-last", Rinex3Header("") + Rinex3Epochs, Packing::Plain, Rinex3Span},
        {"rinex3-last-disagrees",
         Rinex3Header(H("  2022    11    27    12     2    0.0000000     GAL", "TIME OF LAST OBS")) + Rinex3Epochs,
         Packing::Plain, disagreeing},
        {"rinex3-cut", Rinex3.substr(0, Rinex3.size() - Sat.size()), Packing::Plain,
         Refused{rinex3LastEpoch, "cortado"}},
        {"rinex3-too-few",
         Rinex3Header(Rinex3Last) + "> 2022 11 27 12 00  0.0000000  0  3\n" + Repeat(Sat, 2) +
             "> 2022 11 27 12 00 30.0000000  0  1\n" + Sat,
         Packing::Plain, Refused{7 + 4, "anuncia 3"}},
        {"rinex3-out-of-order", Rinex3 + "> 2022 11 27 11 59 30.0000000  0  1\n" + Sat, Packing::Plain,
         Refused{rinex3LastEpoch + 2, "fora de ordem"}},
        {"crinex3", Crinex3, Packing::Plain, With(Rinex3Span, "hatanaka 3.0")},
        {"crinex3-diff-first", Crinex3.substr(0, Crinex3.find("> 2022")) + " 2022 11 27 12 00  0.0000000  0  3\n",
         Packing::Plain, Refused{2 + 7 + 1, "inteira"}},
        {"crinex2", "2.0" + Crinex3.substr(3), Packing::Plain, Refused{1, "só 1.0 e 3.0"}},
        {"navigation3", Rinex3Navigation, Packing::Plain,
         Expected{FileKind::Navigation, "3.04", "", TimeScale::Gps, "2022-11-27 11:45:18", "2022-11-27 16:00:00",
                  "2022-11-27 11:45:18", "2022-11-27 16:00:00", 5, std::nullopt, std::nullopt, std::nullopt, 0}},
        {"navigation3-no-list", Rinex3Navigation, Packing::Plain, Refused{2 + 16 + 1, "lista", true}, false},
        {"navigation4", Rinex4Navigation, Packing::Gzip,
         Expected{FileKind::Navigation, "4.00", "gzip", TimeScale::Gps, "2022-11-27 11:45:18", "2022-11-27 12:00:00",
                  "2022-11-27 11:45:18", "2022-11-27 12:00:00", 2, std::nullopt, std::nullopt, std::nullopt, 0}},
        {"navigation2", Rinex2GpsNavigation, Packing::Plain,
         Expected{FileKind::Navigation, "2.11", "", TimeScale::Gps, "2022-11-27 12:00:00", "2022-11-27 14:00:00",
                  "2022-11-27 12:00:00", "2022-11-27 14:00:00", 2, std::nullopt, std::nullopt, std::nullopt, 0}},
        {"navigation2-glonass-cut", Rinex2GlonassCut, Packing::Plain, Refused{2 + 4 + 1, "cortado"}},
        {"sp3d", Sp3('d', "GPS", "EOF\n"), Packing::Gzip,
         Expected{FileKind::Orbit, "d", "gzip", TimeScale::Gps, "2022-11-27 00:00:00", "2022-11-27 00:30:00",
                  "2022-11-27 00:00:00", "2022-11-27 00:30:00", 3, 900'000'000'000, std::nullopt, 2, 0}},
        // SP3's GLO is GLONASS time, UTC + 3 h, where RINEX's is UTC.
        {"sp3-glonass", Sp3('d', "GLO", "EOF\n"), Packing::Plain,
         Expected{FileKind::Orbit, "d", "", TimeScale::Glonass, "2022-11-27 00:00:00", "2022-11-27 00:30:00",
                  "2022-11-26 21:00:18", "2022-11-26 21:30:18", 3, 900'000'000'000, std::nullopt, 2, 0}},
        {"sp3c-cut", Sp3('c', "GPS", ""), Packing::Plain, Refused{6 + 9, "EOF"}},
        {"clock", Clock, Packing::Plain,
         Expected{FileKind::Clock, "3.04", "", TimeScale::Gps, "2022-11-27 00:00:00", "2022-11-27 00:01:00",
                  "2022-11-27 00:00:00", "2022-11-27 00:01:00", 3, std::nullopt, std::nullopt, 2, 0}},
        {"text", "a letter\nto a friend\n", Packing::Gzip, Refused{0, "não é um arquivo RINEX"}},
        {"meteorological", H("     2.11           METEOROLOGICAL DATA", "RINEX VERSION / TYPE"), Packing::Plain,
         Refused{0, "tipo 'M'"}},
        {"empty", "", Packing::Plain, Refused{0, "vazio"}},
    };
}

class FormatsSpanFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template needs them at its end
        // and has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "formats_span_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Returns the path of the packed file. The checks inside are EXPECT ones because ASSERT can be
    // used only in functions that return void; after a failure the path is still returned.
    std::string Write(const std::string& name, const std::string& content, Packing packed) const {
        // For the external tools the plain text gets a name of its own. With a single name, the
        // shell would empty the file for output before the tool had read it.
        std::string plain =
            (folder_ / (packed == Packing::Plain || packed == Packing::Gzip ? name : name + ".txt")).string();
        if (packed == Packing::Gzip) {
            gzFile file = gzopen(plain.c_str(), "wb");
            EXPECT_NE(file, nullptr);
            EXPECT_EQ(gzwrite(file, content.data(), static_cast<unsigned>(content.size())),
                      static_cast<int>(content.size()));
            // Closing writes out what zlib still holds and the gzip trailer, so the file is
            // complete only from here on.
            EXPECT_EQ(gzclose(file), Z_OK);
            return plain;
        }
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a command reads it.
        std::ofstream(plain, std::ios::binary) << content;
        if (packed == Packing::Plain) {
            return plain;
        }
        std::string packedPath = (folder_ / name).string();
        const std::string command = std::string(packed == Packing::Compress ? "compress" : "bzip2") + " -c < '" +
                                    plain + "' > '" + packedPath + "'";
        // A tool that is missing or fails gives a non-zero status, and the command is printed with
        // the failure.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return packedPath;
    }

    std::filesystem::path folder_;
};

// Takes days counted from the GPS epoch and shifts them to the Unix epoch, which CivilFromDays
// counts from. The text stops at whole seconds, so a fraction of a second would not show up in a
// comparison.
std::string Text(std::int64_t days, const gps::TimeOfDay& time) {
    const auto date = orbivane::iso::CivilFromDays(days + gps::EpochDaysFromUnixEpoch);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(date.Year), date.Month,
                  date.Day, time.Hour, time.Minute, time.Second);
    return text;
}

std::string GpsText(const gps::Instant& instant) {
    // Splits the instant back into a day number and a time of day, so that GPS times can be
    // compared in the same form as those on the file's scale.
    const gps::GpsFields fields = gps::Describe(instant.Seconds);
    return Text(fields.Seconds / gps::SecondsPerDay, fields.Time);
}

// GPS - UTC = 18 s from 2017-01-01 on.
orbivane::utc::LeapSecondList List() {
    // Both instants are in seconds from the GPS epoch. The fixtures' dates, all in November 2022,
    // lie between them, so the 18 s step applies to them.
    const std::int64_t start = gps::DaysFromEpoch({2017, 1, 1}) * gps::SecondsPerDay;
    return {{{start, 18}}, gps::DaysFromEpoch({2030, 1, 1}) * gps::SecondsPerDay};
}

TEST_F(FormatsSpanFiles, EachKindAndCompressionGivesItsSpanOrItsRefusal) {
    const auto list = List();
    for (const Case& tried : Cases()) {
        SCOPED_TRACE(tried.Name);
        const auto span =
            ReadFileSpan(Write(tried.Name, tried.Content, tried.Packed), tried.WithList ? &list : nullptr);
        // The expected outcome picks the branch, so a span where a refusal was due fails at the
        // null check, and the other way round. These ASSERT checks leave the whole test, so the
        // cases after such a failure do not run.
        if (const auto* refused = std::get_if<Refused>(&tried.Outcome)) {
            const auto* refusal = std::get_if<SpanRefusal>(&span);
            ASSERT_NE(refusal, nullptr);
            EXPECT_EQ(refusal->Line, refused->Line) << refusal->Why;
            EXPECT_NE(refusal->Why.find(refused->Says), std::string::npos) << refusal->Why;
            EXPECT_EQ(refusal->OfTheMachine, refused->OfTheMachine);
            continue;
        }
        const auto& expected = std::get<Expected>(tried.Outcome);
        const auto* read = std::get_if<FileSpan>(&span);
        // The message is evaluated only when the check fails, and then the variant holds a
        // refusal, so std::get does not throw.
        ASSERT_NE(read, nullptr) << std::get<SpanRefusal>(span).Why << " (linha " << std::get<SpanRefusal>(span).Line
                                 << ")";
        EXPECT_EQ(read->Kind, expected.Kind);
        EXPECT_EQ(read->Version, expected.Version);
        EXPECT_EQ(read->Compression, expected.Compression);
        EXPECT_EQ(read->Scale, expected.Scale);
        EXPECT_EQ(Text(read->First.Time.DaysFromEpoch, read->First.Time.Time), expected.First);
        EXPECT_EQ(Text(read->Last.Time.DaysFromEpoch, read->Last.Time.Time), expected.Last);
        EXPECT_EQ(GpsText(read->First.Gps), expected.FirstGps);
        EXPECT_EQ(GpsText(read->Last.Gps), expected.LastGps);
        EXPECT_EQ(read->Epochs, expected.Epochs);
        EXPECT_EQ(read->IntervalNanoseconds, expected.IntervalNanoseconds);
        EXPECT_EQ(read->Marker, expected.Marker);
        EXPECT_EQ(read->Satellites, expected.Satellites);
        EXPECT_EQ(read->Notes.size(), expected.Notes);
    }
}

// A day of 30-second epochs, well past a chunk of decompressed content,
// so that lines cross the chunks' ends.
TEST_F(FormatsSpanFiles, ADayOfEpochsStreamsThroughTheChunks) {
    std::string content = Rinex3Header("");
    for (int epoch = 0; epoch < 2880; ++epoch) {
        // 36 characters and the terminating zero fit. With three satellite lines of 36 characters
        // an epoch takes 144 bytes, and the day 414,720.
        char line[64];
        // Two epochs a minute and 120 an hour: epoch 2879 gives hour 23, minute 1439 % 60 = 59 and
        // second 30, the time expected at the end.
        std::snprintf(line, sizeof line, "> 2022 11 27 %02d %02d %2d.0000000  0  3\n", epoch / 120, epoch / 2 % 60,
                      epoch % 2 * 30);
        content += line + Repeat(Sat, 3);
    }
    // No list is needed, since the header names Galileo time.
    const auto span = ReadFileSpan(Write("day.gz", content, Packing::Gzip), nullptr);
    const auto* read = std::get_if<FileSpan>(&span);
    ASSERT_NE(read, nullptr) << std::get<SpanRefusal>(span).Why;
    EXPECT_EQ(read->Epochs, 2880);
    EXPECT_EQ(GpsText(read->Last.Gps), "2022-11-27 23:59:30");
}

TEST_F(FormatsSpanFiles, AFileThatCannotBeReadWhole) {
    const std::string whole = Write("whole.gz", Rinex2, Packing::Gzip);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = (folder_ / "cut.gz").string();
    // Half of the packed bytes lacks the gzip trailer and part of the data, so decompression
    // cannot reach a proper end.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const auto truncated = ReadFileSpan(cut, nullptr);
    ASSERT_TRUE(std::holds_alternative<SpanRefusal>(truncated));
    // A damaged file is the file's own fault, unlike the absent one below, which counts as a
    // matter of the machine.
    EXPECT_FALSE(std::get<SpanRefusal>(truncated).OfTheMachine) << std::get<SpanRefusal>(truncated).Why;

    const auto missing = ReadFileSpan((folder_ / "missing.crx.gz").string(), nullptr);
    ASSERT_TRUE(std::holds_alternative<SpanRefusal>(missing));
    EXPECT_TRUE(std::get<SpanRefusal>(missing).OfTheMachine);
    EXPECT_EQ(std::get<SpanRefusal>(missing).Why, "o arquivo não existe");
}

}  // namespace
