/*
 * Runs orbivane-cli on fixed command lines and compares its output, messages and exit code with
 * texts written out here. Tables of Invocation rows feed the one parameterized test, which passes
 * a row's arguments to RunIn and checks the CliRun that comes back against the rest of the row.
 * The separate tests below cover what a table of exact outputs shows poorly: single CSV fields,
 * the width of values, the escaping of arguments and the contents of the help. The expected texts
 * are the program's own Portuguese wording, so a changed message, column or column order has to be
 * changed here too. Texts shared by rows must be defined above the tables, because objects at
 * namespace scope are initialized in the order of their definition.
 */
#include "cli/ReportColumns.h"
#include "cli/ShownArgument.h"
#include "support/CliRun.h"
#include "support/CliTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace orbivane {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------------------
// Records, exactly.

const std::string FirstDayOfWeek2238 =
    "Data:                       27/11/2022\n"
    "Hora:                       00:00:00\n"
    "Semana GPS:                 2238\n"
    "Dia GPS da semana:          0\n"
    "Dia do Ano:                 331\n"
    "Dia da semana:              Domingo\n"
    "Dia Juliano:                2459911\n"
    "Dia Juliano Modificado:     59910\n"
    "Segundos da semana:         0\n"
    "Precisa:                    igs22380.sp3.Z\n"
    "Rápida:                     igr22380.sp3.Z\n"
    "Predita:                    igu22380_00.sp3.Z\n"
    "Pasta da semana:            2238/\n"
    "Precisa (nome longo):       IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz\n"
    "Rápida (nome longo):        IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz\n"
    "Predita (nome longo):       -\n"
    "Segundos GPS:               1353542400\n"
    "Semana GPS de 10 bits:      190\n"
    "Viradas da semana GPS:      2\n"
    "Semana Galileo:             1214\n"
    "Semana BeiDou:              881\n"
    "Segundos da semana BeiDou:  604786\n"
    "GPS-UTC (s):                18\n"
    "Data UTC:                   26/11/2022\n"
    "Hora UTC:                   23:59:42\n"
    "Escala de tempo:            gps\n"
    "Segundos do dia:            0\n"
    "Data juliana:               2459910.5\n"
    "Data juliana modificada:    59910\n"
    "Ano decimal:                2022.9041095890410959\n"
    "Segundos Unix:              1669507182\n"
    "Segundos da semana Galileo: 0\n";

// One command line and all that it must give. The rows fill this by position, and Out and Err are
// both strings, so swapping them in a row or reordering the fields still compiles and merely tests
// the wrong stream.
struct Invocation {
    // Holds what follows the program's name; PrintTo adds the name itself. An element is one
    // argument even when it holds spaces or is empty, as in the --station rows of ArgumentFaults.
    std::vector<std::string> Arguments;
    // The rows use two values: 0 when the command line was carried out, even with a warning on
    // Err, and 2 when it was refused or malformed.
    int ExitCode;
    // The whole of standard output, final newline included. In text a missing value is "-", in
    // JSON null and in CSV an empty field.
    std::string Out;
    // The whole of the error stream, empty when nothing is to be said. The row for 2100 expects a
    // warning here together with two full records and exit code 0, so a warning neither replaces
    // the output nor counts as a failure.
    std::string Err;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Invocation. Without it a failing row would be shown as a dump of the
// object's bytes instead of a command line.
void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << "orbivane-cli";
    // Some rows hold escape sequences and broken UTF-8, which would otherwise go raw into the test
    // log. ShownArgument also cuts long arguments and no quotes are added, so "A B" looks like two
    // arguments: the printed line identifies a row but can't always be pasted into a shell.
    for (const std::string& argument : invocation.Arguments) {
        *out << ' ' << cli::ShownArgument(argument);
    }
}

// Has no state of its own and only carries the parameter. Reports, Refusals, CalendarRefusals and
// ArgumentFaults each instantiate it, so a new table needs an instantiation of its own but no new
// test body.
class InvocationTest : public testing::TestWithParam<Invocation> {};

// Both streams are compared whole, so text on the wrong stream fails as surely as wrong text. The
// refusal rows expect an empty Out, which means a fault must be found before the first record is
// written: --from 2022-01-01 --to 2022-02-30 may not print the days of January first.
TEST_P(InvocationTest, GivesExactlyThisOutputAndExitCode) {
    const Invocation& invocation = GetParam();
    const CliRun run = RunIn(invocation.Arguments);
    // These are EXPECT and not ASSERT so that one run reports every part that differs; the message
    // on Err usually explains a wrong Out or exit code.
    EXPECT_EQ(run.Out, invocation.Out);
    EXPECT_EQ(run.Err, invocation.Err);
    EXPECT_EQ(run.ExitCode, invocation.ExitCode);
}

// The first nine rows name one instant in different ways and must give the same record. Week 2238
// * 604800 s is GPS second 1353542400, and 23:59:42 UTC on the 26th plus 18 leap seconds is
// 00:00:00 GPS on the 27th. In the record, 2238 - 2 * 1024 leaves 190 for the 10-bit week and 2238
// - 1024 gives Galileo week 1214. BeiDou time started at GPS week 1356 and runs 14 s behind GPS,
// so the week's first instant still falls in BeiDou week 881, at second 604786.
const Invocation Reports[] = {
    {{"2022-11-27"}, 0, FirstDayOfWeek2238, ""},
    {{"27/11/2022", "00:00:00", "--format", "text"}, 0, FirstDayOfWeek2238, ""},
    {{"--week", "2238", "--day", "0"}, 0, FirstDayOfWeek2238, ""},
    {{"--week=2238", "--sow=0"}, 0, FirstDayOfWeek2238, ""},
    {{"--year", "2022", "--doy", "331"}, 0, FirstDayOfWeek2238, ""},
    {{"--mjd", "59910"}, 0, FirstDayOfWeek2238, ""},
    {{"--gps-seconds", "1353542400"}, 0, FirstDayOfWeek2238, ""},
    {{"--utc", "2022-11-26", "23:59:42"}, 0, FirstDayOfWeek2238, ""},
    {{"--", "2022-11-27"}, 0, FirstDayOfWeek2238, ""},
    {{"2022-11-26", "--format", "json"},
     0,
     R"({"date":"2022-11-26","time":"00:00:00","gps_week":2237,"gps_day_of_week":6,"day_of_year":330,)"
     R"("weekday":"Sábado","julian_day_number":2459910,"modified_julian_day":59909,"seconds_of_week":518400,)"
     R"("final_orbit_file":"igs22376.sp3.Z","rapid_orbit_file":"igr22376.sp3.Z",)"
     R"("ultra_rapid_orbit_file":"igu22376_00.sp3.Z","week_folder":"2237/","final_orbit_long_name":null,)"
     R"("rapid_orbit_long_name":null,"ultra_rapid_orbit_long_name":null,"gps_seconds":1353456000,)"
     R"("gps_week_in_rollover":189,"gps_rollover_count":2,"galileo_week":1213,"beidou_week":881,)"
     R"("beidou_seconds_of_week":518386,"gps_minus_utc_seconds":18,"utc_date":"2022-11-25","utc_time":"23:59:42",)"
     R"("time_scale":"gps","seconds_of_day":0,"julian_date":2459909.5,"modified_julian_date":59909,)"
     R"("decimal_year":2022.90136986301369863,"unix_seconds":1669420782,"galileo_seconds_of_week":518400})"
     "\n",
     ""},
    // The first instant of GPS time, which the window does not take.
    {{"1980-01-06", "--format", "csv"},
     0,
     CsvHeader + "1980-01-06,00:00:00,0,0,6,Domingo,2444245,44244,0,igs00000.sp3.Z,igr00000.sp3.Z,"
                 "igu00000_00.sp3.Z,0000/,,,,0,0,0,,,,0,1980-01-06,00:00:00,"
                 "gps,0,2444244.5,44244,1980.01366120218579235,315964800,\n",
     ""},
    // The ISO calendar: no 29 February in 2100, and 1 March is a Monday.
    {{"--from", "28/02/2100", "--to", "2100-03-01", "12:00:00", "--format", "csv"},
     0,
     CsvHeader + "2100-02-28,12:00:00,6269,0,59,Domingo,2488128,88127,43200,igs62690.sp3.Z,igr62690.sp3.Z,"
                 "igu62690_00.sp3.Z,6269/,IGS0OPSFIN_21000590000_01D_15M_ORB.SP3.gz,"
                 "IGS0OPSRAP_21000590000_01D_15M_ORB.SP3.gz,IGS0OPSULT_21000580000_02D_15M_ORB.SP3.gz,"
                 "3791534400,125,6,5245,4913,43186,18,2100-02-28,11:59:42,"
                 "gps,43200,2488128,88127.5,2100.16027397260273973,4107499182,43200\n"
                 "2100-03-01,12:00:00,6269,1,60,Segunda-Feira,2488129,88128,129600,igs62691.sp3.Z,igr62691.sp3.Z,"
                 "igu62691_00.sp3.Z,6269/,IGS0OPSFIN_21000600000_01D_15M_ORB.SP3.gz,"
                 "IGS0OPSRAP_21000600000_01D_15M_ORB.SP3.gz,IGS0OPSULT_21000590000_02D_15M_ORB.SP3.gz,"
                 "3791620800,125,6,5245,4913,129586,18,2100-03-01,11:59:42,"
                 "gps,43200,2488129,88128.5,2100.163013698630137,4107585582,129600\n",
     "orbivane-cli: aviso: a lista de segundos bissextos " + IersListFile().Path() +
         " vale até 2026-06-28; depois dela GPS-UTC pode ter mudado (atualize o pacote tzdata). Valor usado: 18 s\n"},
    {{"--from", "2022-11-26", "--to", "2022-11-27"},
     0,
     "26/11/2022 00:00:00 2237 6 330 Sábado 2459910 59909 518400 igs22376.sp3.Z igr22376.sp3.Z "
     "igu22376_00.sp3.Z 2237/ - - - 1353456000 189 2 1213 881 518386 18 25/11/2022 23:59:42 "
     "gps 0 2459909.5 59909 2022.90136986301369863 1669420782 518400\n"
     "27/11/2022 00:00:00 2238 0 331 Domingo 2459911 59910 0 igs22380.sp3.Z igr22380.sp3.Z igu22380_00.sp3.Z "
     "2238/ IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz "
     "- 1353542400 190 2 1214 881 604786 18 26/11/2022 23:59:42 "
     "gps 0 2459910.5 59910 2022.9041095890410959 1669507182 0\n",
     ""},
    {{"--version"}, 0, "orbivane-cli 1.0\n", ""},
};

// The first argument becomes the prefix of the test names, as in
// Reports/InvocationTest.GivesExactlyThisOutputAndExitCode/0, and must differ between the tables.
// The number is the row's position, so a row inserted in the middle renumbers those after it; add
// rows at the end if names are used in filters.
INSTANTIATE_TEST_SUITE_P(Reports, InvocationTest, testing::ValuesIn(Reports));

// clang-format off
const Invocation Refusals[] = {
    {{"2100-02-29"}, 2, "", Refusal("data inexistente: 2100-02-29")},
    {{"31/04/2010", "12:00:00"}, 2, "", Refusal("data inexistente: 31/04/2010")},
    {{"2022-13-01"}, 2, "", Refusal("data inexistente: 2022-13-01")},
    {{"1979-12-31"}, 2, "", Refusal("data antes do início do tempo GPS (1980-01-06): 1979-12-31")},
    {{"05/01/1980", "23:59:59"}, 2, "", Refusal("data antes do início do tempo GPS (1980-01-06): 05/01/1980")},
    {{"2147483648-01-01"}, 2, "", Refusal("data depois do fim do calendário (2147483647-12-31): 2147483648-01-01")},
    {{"99999999999999999999-01-01"},
     2,
     "",
     Refusal("data depois do fim do calendário (2147483647-12-31): 99999999999999999999-01-01")},
    {{"27-11-2022"}, 2, "", Refusal("data em forma não reconhecida (use AAAA-MM-DD ou DD/MM/AAAA): 27-11-2022")},
    {{"2022/11/27"}, 2, "", Refusal("data em forma não reconhecida (use AAAA-MM-DD ou DD/MM/AAAA): 2022/11/27")},
    {{"2022-+11-27"}, 2, "", Refusal("data em forma não reconhecida (use AAAA-MM-DD ou DD/MM/AAAA): 2022-+11-27")},
    {{"2022-11-27", "24:00:00"}, 2, "", Refusal("hora fora do dia: 24:00:00")},
    {{"2022-11-27", "23:60:00"}, 2, "", Refusal("hora fora do dia: 23:60:00")},
    {{"2016-12-31", "23:59:60"}, 2, "", Refusal("hora fora do dia: 23:59:60")},
    {{"2022-11-27", "12:00"}, 2, "", Refusal("hora em forma não reconhecida (use HH:MM:SS ou HH:MM:SS.F): 12:00")},
    {{"--utc", "2016-12-30", "23:59:60"},
     2,
     "",
     Refusal("não houve segundo bissexto inserido neste instante (UTC): 2016-12-30 23:59:60")},
    {{"--utc", "2147483647-12-31", "23:59:50"},
     2,
     "",
     Refusal("data depois do fim do calendário (2147483647-12-31): 2147483647-12-31 23:59:50")},
    {{"--week", "-1", "--day", "0"}, 2, "", Refusal("número inválido (use só algarismos) em --week: -1")},
    {{"--week", "112050224732", "--day", "0"}, 2, "", Refusal("semana GPS fora do calendário (0 a 112050224731): 112050224732")},
    {{"--week", "112050224731", "--day", "3"},
     2,
     "",
     Refusal("data depois do fim do calendário (2147483647-12-31): --week 112050224731 --day 3")},
    {{"--week", "2048", "--day", "7"}, 2, "", Refusal("dia da semana fora de 0 (domingo) a 6 (sábado): 7")},
    {{"--week", "2048", "--sow", "604800"}, 2, "", Refusal("segundos da semana fora de 0 a 604799: 604800")},
    {{"--week", "112050224731", "--sow", "259200"},
     2,
     "",
     Refusal("data depois do fim do calendário (2147483647-12-31): --week 112050224731 --sow 259200")},
    {{"--year", "2023", "--doy", "366"}, 2, "", Refusal("dia do ano inexistente: --year 2023 --doy 366")},
    {{"--year", "1979", "--doy", "1"}, 2, "", Refusal("ano fora do calendário (1980 a 2147483647): 1979")},
    {{"--year", "1980", "--doy", "5"},
     2,
     "",
     Refusal("data antes do início do tempo GPS (1980-01-06): --year 1980 --doy 5")},
    {{"--mjd", "44243"}, 2, "", Refusal("MJD antes do início do tempo GPS (44244): 44243")},
    {{"--mjd", "784351617364"}, 2, "", Refusal("MJD depois do fim do calendário (784351617363): 784351617364")},
    {{"--gps-seconds", "67767975917568000"},
     2,
     "",
     Refusal("segundos GPS depois do fim do calendário (67767975917567999): 67767975917568000")},
    {{"--from", "2022-01-02", "--to", "2022-01-01"}, 2, "", Refusal("--from é depois de --to: 2022-01-02 > 2022-01-01")},
    {{"--utc", "--from", "2016-12-30", "--to", "2016-12-31", "23:59:60"},
     2,
     "",
     Refusal("23:59:60 não existe em todos os dias de um intervalo; peça o dia do segundo bissexto: 23:59:60")},
    {{"--from", "2022-01-01", "--to", "2022-02-30"}, 2, "", Refusal("data inexistente: 2022-02-30")},
    {{"--bogus"}, 2, "", Malformed("opção desconhecida: --bogus")},
    {{"-x"}, 2, "", Malformed("opção desconhecida: -x")},
    {{"--week"}, 2, "", Malformed("falta o valor de --week")},
    {{"--week", "1"}, 2, "", Malformed("--week exige --day ou --sow")},
    {{"--sow", "1"}, 2, "", Malformed("--sow exige --week ou --week10")},
    {{"--doy", "1"}, 2, "", Malformed("--doy exige --year")},
    {{"--to", "2022-01-01"}, 2, "", Malformed("--to exige --from")},
    {{"--week", "1", "--day", "0", "--sow", "0"},
     2,
     "",
     Malformed("escolha um só modo: DATA, -, --today, --week/--day, --week/--sow, --week10/--sow, --year/--doy, "
               "--year, --month, --mjd, --jd, --gps-seconds, --unix, --from/--to ou --span")},
    {{"--week", "5", "--mjd", "50000"}, 2, "", Malformed("--week exige --day ou --sow")},
    {{"--station", "BRAZ", "2022-11-27"}, 2, "", Malformed("--station exige --template")},
    {{"--products", "--template", "%Y", "2022-11-27"},
     2,
     "",
     Malformed("escolha --products ou --template, não os dois")},
    {{"--template", "%Y", "--format", "csv"},
     2,
     "",
     Malformed("--template escreve texto: não combina com --format json ou csv")},
    {{"--products=short", "2022-11-27"}, 2, "", Malformed("valor desconhecido de --products (use all-names): short")},
    {{"--template", "a", "--template", "b", "--products"},
     2,
     "",
     Malformed("escolha --products ou --template, não os dois")},
    {{"--month"}, 2, "", Malformed("falta o valor de --month")},
    {{"--mjd", "50000", "12:00:00", "13:00:00"}, 2, "", Malformed("argumento a mais: 13:00:00")},
    {{"--gps-seconds", "0", "12:00:00"}, 2, "", Malformed("argumento a mais: 12:00:00")},
    {{"-", "12:00:00"}, 2, "", Malformed("argumento a mais: 12:00:00")},
    {{"--utc", "--week", "2238", "--sow", "0"},
     2,
     "",
     Malformed("--utc e --scale não se aplicam a --week, --week10, --gps-seconds nem --unix, que já dizem sua escala")},
    {{"--format", "xml"}, 2, "", Malformed("formato desconhecido (use text, json, csv, pdf ou svg): xml")},
    {{"--format=json", "--format=csv"}, 2, "", Malformed("opção repetida: --format")},
    {{"--today=yes"}, 2, "", Malformed("esta opção não leva valor: --today=yes")},
    // After "--" an option's spelling is an operand like any other.
    {{"--", "--help"}, 2, "", Refusal("data em forma não reconhecida (use AAAA-MM-DD ou DD/MM/AAAA): --help")},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Refusals, InvocationTest, testing::ValuesIn(Refusals));

// An ultra-rapid long name starts a day before its issue: the IGS gave the
// issues of 2022-11-27 short names only, and the first long name,
// 2022-11-27 00 h, to the issue of 2022-11-28 00 h.
TEST(CliRecord, TheUltraRapidLongNameIsThatOfTheSameIssue) {
    // The third row crosses a year: the day before 2025-01-01 is day 366 of 2024, so the year in
    // the name must step back along with the day. Taking the day of the year and subtracting one
    // would give day 0 of 2025.
    const struct {
        const char* Date;
        // An empty string stands for a CSV field with nothing in it, the form a missing name takes
        // in that format.
        const char* UltraRapidLongName;
    } rows[] = {
        {"2022-11-27", ""},
        {"2022-11-28", "IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz"},
        {"2025-01-01", "IGS0OPSULT_20243660000_02D_15M_ORB.SP3.gz"},
    };
    for (const auto& row : rows) {
        const CliRun run = RunIn({row.Date, "--format", "csv"});
        // The date is added to the message because the rows share this line, and a failure would
        // not otherwise tell which one it was.
        EXPECT_EQ(Field(run, "ultra_rapid_orbit_long_name"), row.UltraRapidLongName) << row.Date;
    }
    // On the same date the final product does have a long name, carrying the day itself (331) and
    // not the day before. The empty name in the first row therefore belongs to the ultra-rapid
    // product and not to the date as a whole.
    EXPECT_EQ(Field(RunIn({"2022-11-27", "--format", "csv"}), "final_orbit_long_name"),
              "IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz");
}

// Each value is written into room for cli::LongestValueCharacters: the
// widest the calendar holds, its last nanosecond on each scale, with the
// long names of the largest year and fractions of 17 digits, fit.
TEST(CliRecord, TheWidestValuesFitTheRoomOfOne) {
    // The scale changes the time fields that are written, so the widest value is measured anew for
    // each one.
    for (const char* scale : {"gps", "utc", "tai", "tt", "glonass", "beidou"}) {
        // This is the last nanosecond the calendar takes. One nanosecond later is GPS second
        // 67767975917568000, equal to 112050224731 * 604800 + 3 * 86400, which the rows of
        // Refusals expect to be turned down as a week, as an MJD and as GPS seconds.
        const CliRun run = RunIn({"2147483647-12-31", "23:59:59.999999999", "--out-scale", scale, "--format", "csv"});
        // ASSERT ends the whole test here, since a refused command line leaves no record to
        // measure and the width check would pass on empty output.
        ASSERT_EQ(run.ExitCode, 0) << scale << run.Err;
        // Drops the header line, because column names are not values and must not count towards
        // the width.
        const std::string values = run.Out.substr(run.Out.find('\n') + 1);
        std::size_t widest = 0;
        // Walks over the pieces between commas and newlines. For "ab,cde\n" it measures 2, then 3,
        // then an empty piece after the newline, where the search returns npos and the loop ends.
        // Quotes are not interpreted, so a quoted value with a comma inside would be measured as
        // two shorter ones.
        for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
            end = values.find_first_of(",\n", start);
            // A last piece with no separator after it runs to the end of the text. The width is
            // counted in bytes, so an accented letter in UTF-8 counts as two.
            widest = std::max(widest, (end == std::string::npos ? values.size() : end) - start);
        }
        EXPECT_LE(widest, cli::LongestValueCharacters) << scale;
        // The year 2147483647 is not a leap year, so 31 December is day 365 and the name starts on
        // day 364. Its ten-digit year makes the name six characters longer than one from 2022. The
        // start stays at 0000 although the time asked for is almost midnight, and it is the same
        // for each output scale.
        EXPECT_EQ(Field(run, "ultra_rapid_orbit_long_name"), "IGS0OPSULT_21474836473640000_02D_15M_ORB.SP3.gz");
    }
}

// ---------------------------------------------------------------------------
// --month and --year: the months and years refused.

const Invocation CalendarRefusals[] = {
    {{"--month", "2022-13"}, 2, "", Refusal("mês inexistente: 2022-13")},
    {{"--month", "11-2022"}, 2, "", Refusal("mês em forma não reconhecida (use AAAA-MM): 11-2022")},
    {{"--month", "1979-12"}, 2, "", Refusal("mês antes do início do tempo GPS (1980-01): 1979-12")},
    {{"--month", "2147483648-01"}, 2, "", Refusal("mês depois do fim do calendário (2147483647-12): 2147483648-01")},
    {{"--year", "1979"}, 2, "", Refusal("ano fora do calendário (1980 a 2147483647): 1979")},
    {{"--year", "2x"}, 2, "", Refusal("número inválido (use só algarismos) em --year: 2x")},
};

// These rows give --month or --year alone, which asks for a whole month or year. The year 1979 is
// refused with the same text as in the --year and --doy row of Refusals, so the two uses of --year
// have to agree on their range and wording.
INSTANTIATE_TEST_SUITE_P(CalendarRefusals, InvocationTest, testing::ValuesIn(CalendarRefusals));

// ---------------------------------------------------------------------------
// Messages and help.

// An argument never reaches the terminal raw: escape sequences, invalid
// UTF-8 and C1 controls are shown escaped, and a long argument is cut.
TEST(CliMessages, ShowArgumentsSafely) {
    const struct {
        // In Shown, "\\e" is two characters, a backslash and an e. In Argument, a literal is split
        // after a hex escape when hex digits follow, as in "\x9b" "31m", because the compiler
        // would otherwise read them as part of the escape.
        std::string Argument, Shown;
    } rows[] = {
        {"--x\x1b]0;PWNED\a\x1b[2J", "--x\\e]0;PWNED\\a\\e[2J"},
        {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
        {"\x7f\x01", "\\x7f\\x01"},
        // clang-format off
        {"\xc2\x9b" "31m", "\\u009b31m"},
        // clang-format on
        {"\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
        {"Março-ção", "Março-ção"},
        {std::string(200, 'x'), std::string(80, 'x') + "…"},
        {std::string(79, 'x') + "çç", std::string(79, 'x') + "ç…"},
        // What reorders or hides text: the bidirectional embeddings,
        // overrides and isolates, the zero-width characters and the line
        // and paragraph separators.
        {"a\u202ab\u202ec", "a\\u202ab\\u202ec"},
        {"\u2066x\u2069", "\\u2066x\\u2069"},
        {"a\u200bb\u200fc", "a\\u200bb\\u200fc"},
        {"a\u2028b\u2029", "a\\u2028b\\u2029"},
        {"\u2027\u202f\u2065\u206a", "\u2027\u202f\u2065\u206a"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cli::ShownArgument(row.Argument), row.Shown);
    }
    // Sends the first row's argument through the program as well, to show that the error message
    // uses the escaped form and not only that the function can produce it.
    const CliRun run = RunIn({"--x\x1b]0;PWNED\a\x1b[2J"});
    EXPECT_EQ(run.Err, Malformed("opção desconhecida: --x\\e]0;PWNED\\a\\e[2J"));
    EXPECT_EQ(run.ExitCode, 2);
}

TEST(CliHelp, ListsEveryKeyAndOption) {
    // --help stands first here, so this also shows that the order of the arguments does not let it
    // hide the fault after it.
    const CliRun run = RunIn({"--help", "--bogus-is-not-read"});
    // An unknown option is found before the help is asked for.
    EXPECT_EQ(run.ExitCode, 2);
    // With a valid date beside it, help still wins: the text goes to standard output with exit
    // code 0, and the usage line comes first, not a record.
    const CliRun help = RunIn({"-h", "2022-11-27"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Err, "");
    EXPECT_TRUE(help.Out.starts_with("Uso: orbivane-cli [ESCALA] [DATA [HORA]]")) << help.Out;
    // The keys are taken from the CSV header instead of a list kept here, so a new column fails
    // this test until the help describes it.
    for (const std::string& key : CsvFields(Lines(CsvHeader).front())) {
        // The newline and two spaces tie the key to the start of its help line, and the space
        // after it ends the name. The line for gps_week_in_rollover therefore can't stand in for
        // gps_week, nor modified_julian_date for julian_date.
        EXPECT_NE(help.Out.find("\n  " + key + " "), std::string::npos) << key;
    }
    // This list is kept by hand, so a new option is looked for only once it is added. The last two
    // entries, "-" and "--", carry their line start and trailing spaces because bare dashes would
    // be found inside any long option.
    for (const char* option :
         {"--today", "--week",      "--day", "--sow",         "--week10", "--rollover", "--year",  "--doy",
          "--sod",   "--mjd",       "--jd",  "--gps-seconds", "--unix",   "--from",     "--to",    "--utc",
          "--scale", "--out-scale", "--add", "--format",      "--help",   "--version",  "\n  -  ", "\n  --  "}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
}

TEST(CliHelp, SaysWhatTheRecordsWrite) {
    std::string help = RunIn({"--help"}).Out;
    // The help is wrapped into lines, and a phrase may be broken at any space. Turning newlines
    // into spaces lets the search below find it wherever the break falls, provided that the next
    // line is not indented.
    std::ranges::replace(help, '\n', ' ');
    EXPECT_NE(help.find("issue_hour (0, 6, 12 ou 18"), std::string::npos);
    // 2^53 is 9007199254740992, up to which a double holds every whole number exactly. The
    // calendar's last GPS second, 67767975917567999, is larger, so a JSON reader that stores
    // numbers as doubles would round it, and the help has to mention the limit.
    EXPECT_NE(help.find("2^53"), std::string::npos);
}

// ---------------------------------------------------------------------------
// What a hostile or careless command line, input or system gives.

// clang-format off
const Invocation ArgumentFaults[] = {
    // No byte of a template or a station reaches the terminal as a control.
    {{"--template", "\x1b]0;owned\a\x1b[2J%Y", "2022-11-27"},
     2,
     "",
     Refusal("caractere de controle em --template: \\e]0;owned\\a\\e[2J%Y")},
    {{"--template", "%Y\x7f", "2022-11-27"}, 2, "", Refusal("caractere de controle em --template: %Y\\x7f")},
    {{"--template", "%Y\xc2\x9b" "2J", "2022-11-27"}, 2, "", Refusal("caractere de controle em --template: %Y\\u009b2J")},
    {{"--template", "%Y\n%r", "--station", "BRAZ"}, 2, "", Refusal("caractere de controle em --template: %Y\\n%r")},
    // A station is one word of a line.
    {{"--template", "%r", "--station", "A\nB"}, 2, "", Malformed("nome de estação com espaço ou caractere de controle: A\\nB")},
    {{"--template", "%r", "--station", "A B"}, 2, "", Malformed("nome de estação com espaço ou caractere de controle: A B")},
    {{"--template", "%r", "--station", "BRAZ", "--station", "\xc2\x85"},
     2,
     "",
     Malformed("nome de estação com espaço ou caractere de controle: \\u0085")},
    {{"--template", "%r", "--station", ""}, 2, "", Malformed("nome de estação vazio em --station")},
    // The sheets read neither a time nor a scale.
    {{"--month", "2022-11", "12:00:00"},
     2,
     "",
     Malformed("as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por dia): 12:00:00")},
    {{"--month", "2022-11", "--utc"},
     2,
     "",
     Malformed("as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por dia): --utc")},
    {{"--year", "2022", "00:00:00"},
     2,
     "",
     Malformed("as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por dia): 00:00:00")},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ArgumentFaults, InvocationTest, testing::ValuesIn(ArgumentFaults));

}  // namespace
}  // namespace orbivane
