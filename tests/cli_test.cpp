/*
 * Checks orbivane-cli from the outside: the tests give command lines to RunIn, or to cli::RunCli
 * with a hand-built environment, and compare standard output, messages and exit code with expected
 * text. Tables of Invocation rows feed one parametrised test, while the other tests build their
 * own command lines and pick lines or fields out of the output. Where a result depends on the
 * clock, the input, the terminal or the leap-second list, a Setting supplies it. A few tests go
 * below the command line and call ShownArgument, LineReader or FillRecord directly, the last to
 * hold the CLI's calendar against the window's CalculateGpsTime. Much of the expected text is
 * compared byte for byte, so a change of wording, padding or column order in the CLI has to be
 * made here too.
 */
#include "cli/Cli.h"
#include "cli/LineReader.h"
#include "cli/MonthSheet.h"
#include "cli/Record.h"
#include "cli/ShownArgument.h"
#include "gnss/GpsInstant.h"
#include "core/GpsTime.h"
#include "gnss/WeekText.h"
#include "support/CliRun.h"
#include "support/HashedLeapList.h"
#include "support/IersList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace orbivane {
namespace {

using namespace testing_support;

// Serves both as the expected first line of CSV output and, split into its fields, as the list of
// keys that the help text must explain. It ends in a newline so that expected rows can be appended
// directly; a test that compares it with one element of Lines has to put that newline back.
const std::string CsvHeader =
    "date,time,gps_week,gps_day_of_week,day_of_year,weekday,julian_day_number,modified_julian_day,"
    "seconds_of_week,final_orbit_file,rapid_orbit_file,ultra_rapid_orbit_file,week_folder,"
    "final_orbit_long_name,rapid_orbit_long_name,ultra_rapid_orbit_long_name,gps_seconds,gps_week_in_rollover,"
    "gps_rollover_count,galileo_week,beidou_week,beidou_seconds_of_week,gps_minus_utc_seconds,utc_date,utc_time,"
    "time_scale,seconds_of_day,julian_date,modified_julian_date,decimal_year,unix_seconds,galileo_seconds_of_week\n";

// Hour and minute are widened to 64 bits before they are multiplied, and the day count carries the
// rest. For 2022-11-27 12:00:00 that is 19323 days * 86400 + 43200 = 1669550400. Like Unix time
// itself, the sum has no room for leap seconds, so an inserted second cannot be expressed through
// this helper.
std::int64_t UnixTimeOf(const iso::IsoDate& date, const gps::TimeOfDay& time) {
    return (iso::DaysFromCivil(date) * 86400) + std::int64_t{time.Hour} * 3600 + std::int64_t{time.Minute} * 60 +
           time.Second;
}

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

// One command line and what it must give. The tables fill it by position, so the order of the
// members is part of every row: reordering them would silently swap the expected output and
// messages, which have the same type.
struct Invocation {
    // Without the program's name, which PrintTo writes itself.
    std::vector<std::string> Arguments;
    // The tests here expect 0 for a finished run, 2 when an argument or an input line is refused,
    // and 1 when the surroundings fail: an unreadable leap-second list, a clock before 1980 or an
    // output that cannot be written.
    int ExitCode;
    std::string Out;
    std::string Err;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Invocation; without it a failing row would be reported as a dump of the object's bytes.
void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << "orbivane-cli";
    // The rows include escape sequences and control characters on purpose. Passing them through
    // ShownArgument keeps a failure report from sending them raw to the terminal of whoever runs
    // the tests.
    for (const std::string& argument : invocation.Arguments) {
        *out << ' ' << cli::ShownArgument(argument);
    }
}

// Empty because the parameter holds everything a case needs. A new table only needs its own
// instantiation, with a prefix not yet used for this fixture.
class InvocationTest : public testing::TestWithParam<Invocation> {};

// The body for all the Invocation tables. Because messages are compared on success too, a report
// that begins to print an unexpected warning fails even if its output is still right.
TEST_P(InvocationTest, GivesExactlyThisOutputAndExitCode) {
    const Invocation& invocation = GetParam();
    const CliRun run = RunIn(invocation.Arguments);
    // EXPECT rather than ASSERT, so that one failing row shows the differences in output, messages
    // and exit code together; the messages usually explain a wrong output.
    EXPECT_EQ(run.Out, invocation.Out);
    EXPECT_EQ(run.Err, invocation.Err);
    EXPECT_EQ(run.ExitCode, invocation.ExitCode);
}

// The first nine rows ask for one instant in nine ways and must give the same record: week 2238 *
// 604800 = 1353542400 GPS seconds, MJD 44244 + 2238 * 7 = 59910, and UTC 18 s earlier, 23:59:42
// the day before. The rows copy FirstDayOfWeek2238 and CsvHeader while static objects are being
// initialised, which happens in order of definition within a file; both strings must therefore
// stay above this table, or they would be read before they are constructed.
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

// GoogleTest numbers the cases by their position in the table, so a row inserted in the middle
// renumbers the ones after it. Adding at the end keeps saved test filters pointing at the same
// cases.
INSTANTIATE_TEST_SUITE_P(Reports, InvocationTest, testing::ValuesIn(Reports));

// The complaint alone, without the usage hint. Most limits in the refusal rows sit one past the
// last accepted value, and they agree with each other: the last MJD, 784351617363, is 784351573119
// days after 44244, which is week 112050224731 day 2. So day 3 of that week and its second 3 *
// 86400 = 259200 are refused, and so is GPS second 784351573120 * 86400 = 67767975917568000.
std::string Refusal(const std::string& message) {
    return "orbivane-cli: " + message + "\n";
}

// A refusal followed by the pointer to --help, expected where the command line itself does not
// hold together: unknown or repeated options, missing values, options that exclude each other.
// Building on Refusal keeps the program's prefix in one place. Which of the two helpers a row uses
// is part of what it checks.
std::string Malformed(const std::string& message) {
    return Refusal(message) + "Use orbivane-cli --help para ver o uso.\n";
}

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
               "--year, --month, --mjd, --jd, --gps-seconds, --unix ou --from/--to")},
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
    // The last row crosses a year: the issue of 2025-01-01 00 h starts on 2024-12-31, day 366 of a
    // leap year, so both the year and the day number in the name must step back together.
    const struct {
        const char* Date;
        const char* UltraRapidLongName;
    } rows[] = {
        {"2022-11-27", ""},
        {"2022-11-28", "IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz"},
        {"2025-01-01", "IGS0OPSULT_20243660000_02D_15M_ORB.SP3.gz"},
    };
    // The date is streamed after the check because all rows share one line of code, and the field
    // alone would not tell which date failed.
    for (const auto& row : rows) {
        const CliRun run = RunIn({row.Date, "--format", "csv"});
        EXPECT_EQ(Field(run, "ultra_rapid_orbit_long_name"), row.UltraRapidLongName) << row.Date;
    }
    // The final orbit of that same day already has its long name. This shows that the empty field
    // in the first row comes from the ultra-rapid rule and not from one switching date shared by
    // all products.
    EXPECT_EQ(Field(RunIn({"2022-11-27", "--format", "csv"}), "final_orbit_long_name"),
              "IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz");
}

// ---------------------------------------------------------------------------
// --products: every IGS product of the day.

TEST(CliProducts, TheDaysProductsInTheIgsNamingWithTheLatestIssueMarked) {
    // At 14:00 the issue of 12 h is not yet out, since it is expected at 15:00, so the mark stands
    // on 06 h, once among the orbits and once among the Earth rotation files. The day also mixes
    // both namings: final and rapid files are long, ultra-rapid ones still short.
    const CliRun run = RunIn({"--products", "2022-11-27", "14:00:00"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out,
              "Produtos IGS de 27/11/2022 14:00:00, semana GPS 2238, dia 0, dia do ano 331\n"
              "  Órbita final                        2238/IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz\n"
              "  Órbita rápida                       2238/IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz\n"
              "  Órbita ultrarrápida 00 h            2238/igu22380_00.sp3.Z\n"
              "* Órbita ultrarrápida 06 h            2238/igu22380_06.sp3.Z\n"
              "  Órbita ultrarrápida 12 h            2238/igu22380_12.sp3.Z\n"
              "  Órbita ultrarrápida 18 h            2238/igu22380_18.sp3.Z\n"
              "  Relógio final (30 s)                2238/IGS0OPSFIN_20223310000_01D_30S_CLK.CLK.gz\n"
              "  Relógio rápido (5 min)              2238/IGS0OPSRAP_20223310000_01D_05M_CLK.CLK.gz\n"
              "  Rotação da Terra final (semanal)    2238/IGS0OPSFIN_20223310000_07D_01D_ERP.ERP.gz\n"
              "  Rotação da Terra rápida             2238/IGS0OPSRAP_20223310000_01D_01D_ERP.ERP.gz\n"
              "  Rotação da Terra ultrarrápida 00 h  2238/igu22380_00.erp.Z\n"
              "* Rotação da Terra ultrarrápida 06 h  2238/igu22380_06.erp.Z\n"
              "  Rotação da Terra ultrarrápida 12 h  2238/igu22380_12.erp.Z\n"
              "  Rotação da Terra ultrarrápida 18 h  2238/igu22380_18.erp.Z\n"
              "* a emissão ultrarrápida mais recente que o IGS costuma ter publicado até 14:00:00\n");
}

// On a Sunday of the long names the ultra-rapid issues lie in the week
// before, in text as in the records.
TEST(CliProducts, EachFileInTheFolderThatHoldsIt) {
    // 2023-01-01 opens week 2243. Its ultra-rapid issues have names that start on 2022-12-31, day
    // 365, a Saturday of week 2242, so they are listed in folder 2242 while the final files are in
    // 2243. At 08:00 the issue of 00 h is the latest, as the one of 06 h is expected at 09:00.
    const CliRun text = RunIn({"--products", "2023-01-01", "08:00:00"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    const std::vector<std::string> lines = Lines(text.Out);
    // A title, 14 products and the note on the mark. It has to be an ASSERT: the checks below
    // index the vector, and with fewer lines they would read past its end.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[1], "  Órbita final                        2243/IGS0OPSFIN_20230010000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(lines[3], "* Órbita ultrarrápida 00 h            2242/IGS0OPSULT_20223650000_02D_15M_ORB.SP3.gz");
    EXPECT_EQ(lines[4], "  Órbita ultrarrápida 06 h            2242/IGS0OPSULT_20223650600_02D_15M_ORB.SP3.gz");
    EXPECT_EQ(lines[9], "  Rotação da Terra final (semanal)    2243/IGS0OPSFIN_20230010000_07D_01D_ERP.ERP.gz");
    // The last product line, an ultra-rapid Earth rotation file. It shows that the shift of folder
    // applies to these files as it does to the orbits.
    EXPECT_EQ(lines[14], "  Rotação da Terra ultrarrápida 18 h  2242/IGS0OPSULT_20223651800_02D_01D_ERP.ERP.gz");

    const CliRun json = RunIn({"--products", "--format", "json", "2022-12-04"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // JSON has no header, so index 2 is the third product, the ultra-rapid orbit of 00 h. The
    // record keeps the day's own gps_week, 2239, beside week_folder 2238, the folder that holds
    // the file. At midnight latest_issue is still false because the issue is expected at 03:00.
    EXPECT_EQ(Lines(json.Out)[2],
              R"({"date":"2022-12-04","time":"00:00:00","gps_week":2239,"gps_day_of_week":0,"day_of_year":338,)"
              R"("week_folder":"2238/","product":"ultra_rapid_orbit","issue_hour":0,"naming":"long",)"
              R"("file_name":"IGS0OPSULT_20223370000_02D_15M_ORB.SP3.gz","latest_issue":false,"availability":"file",)"
              R"("first_day":"2000-03-05","usually_published":"2022-12-04T03:00:00Z",)"
              R"("url":null})");
}

// With all-names the name in the naming that the IGS did not use that day
// is shown, but never with a folder.
TEST(CliProducts, AllNamesAndRecordsForScripts) {
    // Asks one second before 06:00, when the issue of 00 h, expected at 03:00, is still the latest
    // one out; the next is expected at 09:00. On this date the short names are the ones in use.
    const CliRun both = RunIn({"--products", "all-names", "--format", "csv", "2022-11-26", "05:59:59"});
    ASSERT_EQ(both.ExitCode, 0) << both.Err;
    const std::vector<std::string> lines = Lines(both.Out);
    ASSERT_EQ(lines.size(), 1u + 2 * 14);
    EXPECT_EQ(lines[0],
              "date,time,gps_week,gps_day_of_week,day_of_year,week_folder,product,issue_hour,naming,"
              "file_name,latest_issue,availability,first_day,usually_published,url");
    EXPECT_EQ(lines[5],
              "2022-11-26,05:59:59,2237,6,330,2237/,ultra_rapid_orbit,0,short,igu22376_00.sp3.Z,true,file,2000-03-05,"
              "2022-11-26T03:00:00Z,");
    // The same issue under its unused name: latest_issue stays true, because it describes the
    // issue and not the name, while the folder is empty and availability says that this naming was
    // not used.
    EXPECT_EQ(lines[6],
              "2022-11-26,05:59:59,2237,6,330,,ultra_rapid_orbit,0,long,"
              "IGS0OPSULT_20223290000_02D_15M_ORB.SP3.gz,true,naming_not_used,2000-03-05,2022-11-26T03:00:00Z,");
    EXPECT_EQ(lines[7],
              "2022-11-26,05:59:59,2237,6,330,2237/,ultra_rapid_orbit,6,short,igu22376_06.sp3.Z,false,file,2008-03-18,"
              "2022-11-26T09:00:00Z,");
    // A weekly file is named by the Sunday that opens its week: for 2022-11-26 that is day 324, 20
    // November. It is expected 13 days after the week ends, and week 2237 ends at 2022-11-27
    // 00:00, hence 2022-12-10.
    EXPECT_EQ(lines[18],
              "2022-11-26,05:59:59,2237,6,330,,final_erp,,long,"
              "IGS0OPSFIN_20223240000_07D_01D_ERP.ERP.gz,false,naming_not_used,1992-06-14,2022-12-10T00:00:00Z,");

    // The same options in their --name=value spelling, with a range: two days, two names and 14
    // products give 56 objects, one on a line and without a header.
    const CliRun json = RunIn({"--products=all-names", "--format=json", "--from", "2022-11-26", "--to", "2022-11-27"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(Lines(json.Out).size(), 2u * 2 * 14);
    EXPECT_EQ(Lines(json.Out).front(),
              R"({"date":"2022-11-26","time":"00:00:00","gps_week":2237,"gps_day_of_week":6,"day_of_year":330,)"
              R"("week_folder":"2237/","product":"final_orbit","issue_hour":null,"naming":"short",)"
              R"("file_name":"igs22376.sp3.Z","latest_issue":false,"availability":"file","first_day":"1992-06-14",)"
              R"("usually_published":"2022-12-10T00:00:00Z","url":null})");

    const CliRun text = RunIn({"--products", "all-names", "2022-11-27", "05:00:00"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    const std::vector<std::string> rows = Lines(text.Out);
    // One line more than a listing without all-names, for the note that explains the parentheses;
    // the note on the mark stays on the line before it.
    ASSERT_EQ(rows.size(), 17u);
    // The parentheses go round the naming that was not in use, whichever it is: the short name
    // here, and the long one for the ultra-rapid issue below. The short name is padded so that the
    // second column lines up.
    EXPECT_EQ(rows[1],
              "  Órbita final                        (igs22380.sp3.Z)        "
              "2238/IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(rows[3],
              "* Órbita ultrarrápida 00 h            2238/igu22380_00.sp3.Z  "
              "(IGS0OPSULT_20223300000_02D_15M_ORB.SP3.gz)");
    EXPECT_EQ(rows[16], "(...) um nome na forma que o IGS não usou nesse dia: nenhuma pasta o contém");
}

// A product is listed as a file from its first day on; before it, the
// text says from when, and the records mark it.
TEST(CliProducts, OnlyProductsThatExist) {
    // A day before the first product is a valid question with an empty answer: one sentence on
    // standard output, exit code 0 and no message. The second row takes the last second before
    // 1992-06-14, and shows that all-names does not bring unused names back.
    const std::pair<std::vector<std::string>, std::string> oneLine[] = {
        {{"--products", "1980-01-06"}, "Nenhum produto IGS publicado para 06/01/1980; o primeiro é de 14/06/1992\n"},
        {{"--products", "all-names", "1992-06-13", "23:59:59"},
         "Nenhum produto IGS publicado para 13/06/1992; o primeiro é de 14/06/1992\n"},
    };
    for (const auto& [arguments, expected] : oneLine) {
        const CliRun run = RunIn(arguments);
        EXPECT_EQ(run.ExitCode, 0) << arguments.back();
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected);
    }

    // On the first day of all, the products that do not exist yet keep their lines and say from
    // when they are published. At 14:00 the issue of 06 h would be marked on a later date, but it
    // does not exist here, so neither a mark nor its note appears. The weekly file has 7 where a
    // daily name has the day of the week.
    const CliRun first = RunIn({"--products", "1992-06-14", "14:00:00"});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(first.Out,
              "Produtos IGS de 14/06/1992 14:00:00, semana GPS 649, dia 0, dia do ano 166\n"
              "  Órbita final                        0649/igs06490.sp3.Z\n"
              "  Órbita rápida                       publicado a partir de 30/06/1996\n"
              "  Órbita ultrarrápida 00 h            publicado a partir de 05/03/2000\n"
              "  Órbita ultrarrápida 06 h            publicado a partir de 18/03/2008\n"
              "  Órbita ultrarrápida 12 h            publicado a partir de 05/03/2000\n"
              "  Órbita ultrarrápida 18 h            publicado a partir de 18/03/2008\n"
              "  Relógio final (30 s)                publicado a partir de 05/11/2000\n"
              "  Relógio rápido (5 min)              publicado a partir de 05/11/2000\n"
              "  Rotação da Terra final (semanal)    0649/igs06497.erp.Z\n"
              "  Rotação da Terra rápida             publicado a partir de 30/06/1996\n"
              "  Rotação da Terra ultrarrápida 00 h  publicado a partir de 05/03/2000\n"
              "  Rotação da Terra ultrarrápida 06 h  publicado a partir de 18/03/2008\n"
              "  Rotação da Terra ultrarrápida 12 h  publicado a partir de 05/03/2000\n"
              "  Rotação da Terra ultrarrápida 18 h  publicado a partir de 18/03/2008\n");

    // Each product on the day before its first and on its first, as the
    // records give it: product, day, availability, file name.
    struct Edge {
        const char* Date;
        std::size_t Line;  // in the CSV output, the header being 0
        const char* Expected;
    };
    // After the header the lines run: 1 final orbit, 2 rapid orbit, 3 to 6 the ultra-rapid orbits
    // of 00, 06, 12 and 18 h, 7 and 8 the clocks, 9 and 10 final and rapid Earth rotation, 11 to
    // 14 the ultra-rapid ones. A product inserted in the CLI's list shifts these numbers. The
    // times expected can be worked out: the final clock of 2000-11-05 belongs to a week that ends
    // on 2000-11-12, and 13 days later is 2000-11-25.
    const Edge edges[] = {
        {"1996-06-29", 2, "1996-06-29,00:00:00,859,6,181,,rapid_orbit,,short,,false,not_yet_published,1996-06-30,,"},
        {"1996-06-30", 2,
         "1996-06-30,00:00:00,860,0,182,0860/,rapid_orbit,,short,igr08600.sp3.Z,false,file,1996-06-30,"
         "1996-07-01T17:00:00Z,"},
        {"1996-06-29", 10, "1996-06-29,00:00:00,859,6,181,,rapid_erp,,short,,false,not_yet_published,1996-06-30,,"},
        {"2000-03-04", 3,
         "2000-03-04,00:00:00,1051,6,64,,ultra_rapid_orbit,0,short,,false,not_yet_published,2000-03-05,,"},
        {"2000-03-05", 3,
         "2000-03-05,00:00:00,1052,0,65,1052/,ultra_rapid_orbit,0,short,igu10520_00.sp3.Z,false,file,2000-03-05,"
         "2000-03-05T03:00:00Z,"},
        {"2000-03-04", 14,
         "2000-03-04,00:00:00,1051,6,64,,ultra_rapid_erp,18,short,,false,not_yet_published,2008-03-18,,"},
        {"2008-03-17", 4,
         "2008-03-17,00:00:00,1471,1,77,,ultra_rapid_orbit,6,short,,false,not_yet_published,2008-03-18,,"},
        {"2008-03-18", 4,
         "2008-03-18,00:00:00,1471,2,78,1471/,ultra_rapid_orbit,6,short,igu14712_06.sp3.Z,false,file,2008-03-18,"
         "2008-03-18T09:00:00Z,"},
        {"2000-11-04", 7, "2000-11-04,00:00:00,1086,6,309,,final_clock,,short,,false,not_yet_published,2000-11-05,,"},
        {"2000-11-05", 7,
         "2000-11-05,00:00:00,1087,0,310,1087/,final_clock,,short,igs10870.clk_30s.Z,false,file,2000-11-05,"
         "2000-11-25T00:00:00Z,"},
        {"2000-11-04", 8, "2000-11-04,00:00:00,1086,6,309,,rapid_clock,,short,,false,not_yet_published,2000-11-05,,"},
        {"2000-11-05", 8,
         "2000-11-05,00:00:00,1087,0,310,1087/,rapid_clock,,short,igr10870.clk.Z,false,file,2000-11-05,"
         "2000-11-06T17:00:00Z,"},
        {"1992-06-14", 9,
         "1992-06-14,00:00:00,649,0,166,0649/,final_erp,,short,igs06497.erp.Z,false,file,1992-06-14,"
         "1992-07-04T00:00:00Z,"},
        {"1992-06-13", 1, "1992-06-13,00:00:00,648,6,165,,final_orbit,,short,,false,not_yet_published,1992-06-14,,"},
    };
    for (const Edge& edge : edges) {
        const CliRun run = RunIn({"--products", "--format", "csv", edge.Date});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::vector<std::string> lines = Lines(run.Out);
        // The header and 14 products, whatever the date: a product that does not exist yet still
        // has its row, marked not_yet_published. This also guards the index below.
        ASSERT_EQ(lines.size(), 15u) << edge.Date;
        EXPECT_EQ(lines[edge.Line], edge.Expected);
    }

    // all-names before a product's first day: neither name is a file.
    const CliRun json = RunIn({"--products", "all-names", "--format", "json", "1999-12-31"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Two objects a product and no header put the long name of the ultra-rapid orbit of 00 h at
    // index 2 * 2 + 1 = 5. Since the product does not exist, file name, folder and publication
    // time are null, and availability gives that as the reason rather than the unused naming.
    EXPECT_EQ(
        Lines(json.Out)[5],
        R"({"date":"1999-12-31","time":"00:00:00","gps_week":1042,"gps_day_of_week":5,"day_of_year":365,)"
        R"("week_folder":null,"product":"ultra_rapid_orbit","issue_hour":0,"naming":"long","file_name":null,)"
        R"("latest_issue":false,"availability":"not_yet_published","first_day":"2000-03-05","usually_published":null,)"
        R"("url":null})");
}

// The latest ultra-rapid issue marked is the one usually published (three
// hours after its time) by the instant's time of day.
TEST(CliProducts, TheIssueMarkedIsTheLatestUsuallyPublished) {
    // The first two rows are the two sides of the boundary: at 03:00:00 exactly, the issue of 00 h
    // already counts as published. A null pointer stands for no mark. The day is a Monday, so the
    // names start on Sunday 2022-12-04, day 338, in the same week 2239, and the folder does not
    // shift.
    const std::pair<const char*, const char*> marks[] = {
        {"02:59:59", nullptr},
        {"03:00:00", "* Órbita ultrarrápida 00 h            2239/IGS0OPSULT_20223380000_02D_15M_ORB.SP3.gz"},
        {"14:00:00", "* Órbita ultrarrápida 06 h            2239/IGS0OPSULT_20223380600_02D_15M_ORB.SP3.gz"},
        {"15:30:00", "* Órbita ultrarrápida 12 h            2239/IGS0OPSULT_20223381200_02D_15M_ORB.SP3.gz"},
        {"23:59:59", "* Órbita ultrarrápida 18 h            2239/IGS0OPSULT_20223381800_02D_15M_ORB.SP3.gz"},
    };
    for (const auto& [time, marked] : marks) {
        const CliRun run = RunIn({"--products", "2022-12-05", time});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        std::vector<std::string> markedLines;
        for (const std::string& line : Lines(run.Out)) {
            // The marked Earth rotation line and the note below the list also begin with an
            // asterisk, so the prefix includes the product's name to pick out the orbits alone.
            if (line.starts_with("* Órbita")) {
                markedLines.push_back(line);
            }
        }
        // With no issue out yet the note must vanish along with the mark, or it would explain a
        // sign that appears nowhere in the listing.
        if (marked == nullptr) {
            EXPECT_TRUE(markedLines.empty()) << time;
            EXPECT_EQ(run.Out.find("* a emissão"), std::string::npos) << time;
        } else {
            // Comparing the whole vector also checks that exactly one orbit is marked, which a
            // search for the expected line would not.
            EXPECT_EQ(markedLines, std::vector<std::string>{marked}) << time;
            EXPECT_NE(run.Out.find(std::string("* a emissão ultrarrápida mais recente que o IGS costuma ter publicado "
                                               "até ") +
                                   time + "\n"),
                      std::string::npos)
                << time;
        }
    }
}

// ---------------------------------------------------------------------------
// --best: the best orbit and clock published by the present, which the
// test gives: 2026-12-16 14:30:00 UTC.

TEST(CliBest, TheBestOrbitAndClockPublishedByThePresent) {
    // The answer depends on the present as much as on the instant asked about, so the clock is
    // fixed; with a real one, files would become available as time passes and the expected names
    // would change.
    Setting present;
    present.UnixTime = UnixTimeOf({2026, 12, 16}, {14, 30, 0});
    // The last case sits exactly on an edge. The latest issue out at 14:30 is that of 06 h; its
    // file starts on 2026-12-15 at 06:00, day 349, and spans two days, to 2026-12-17 06:00. That
    // end is not part of the span, so the instant is not covered and the run says so with exit
    // code 0.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        // A few hours before: the ultra-rapid issue of 06 h, published at
        // 09:00; the one of 12 h comes out at 15:00.
        {{"--best", "2026-12-16", "10:00:00"},
         "Melhores arquivos IGS para 16/12/2026 10:00:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   2449/IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz  (Órbita ultrarrápida 06 h)\n"
         "  relógio  2449/IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz  (Órbita ultrarrápida 06 h: os relógios vêm "
         "no SP3)\n"},
        // Two days before: the rapid files, out at 17:00 the day after.
        {{"--best", "2026-12-14", "14:30:00"},
         "Melhores arquivos IGS para 14/12/2026 14:30:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   2449/IGS0OPSRAP_20263480000_01D_15M_ORB.SP3.gz  (Órbita rápida)\n"
         "  relógio  2449/IGS0OPSRAP_20263480000_01D_05M_CLK.CLK.gz  (Relógio rápido (5 min))\n"},
        // Three weeks before: the final files, out 13 days after the end
        // of week 2446 (2026-12-12).
        {{"--best", "2026-11-25", "14:30:00"},
         "Melhores arquivos IGS para 25/11/2026 14:30:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   2446/IGS0OPSFIN_20263290000_01D_15M_ORB.SP3.gz  (Órbita final)\n"
         "  relógio  2446/IGS0OPSFIN_20263290000_01D_30S_CLK.CLK.gz  (Relógio final (30 s))\n"},
        // Before the first IGS product nothing ever covers the instant.
        {{"--best", "1992-06-13", "23:00:00"},
         "Melhores arquivos IGS para 13/06/1992 23:00:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   nenhum produto do IGS cobre dias antes de 14/06/1992\n"
         "  relógio  nenhum produto do IGS cobre dias antes de 14/06/1992\n"},
        // Past the prediction of the latest issue published.
        {{"--best", "2026-12-17", "06:00:00"},
         "Melhores arquivos IGS para 17/12/2026 06:00:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   nenhuma órbita publicada cobre o instante ainda\n"
         "  relógio  nenhum relógio publicado cobre o instante ainda\n"},
    };
    for (const auto& [arguments, expected] : cases) {
        const CliRun run = RunIn(arguments, present);
        EXPECT_EQ(run.ExitCode, 0) << arguments[1];
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected);
    }

    // The rapid files of the 15th come out at 17:00 on the 16th: until
    // then its midnight lies in the issue of 00 h on the 16th, the latest
    // published that holds it.
    const CliRun csv = RunIn({"--best", "--format", "csv", "--from", "2026-12-14", "--to", "2026-12-16"}, present);
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    // Each instant gives two rows, orbit and clock, and with an ultra-rapid issue both name the
    // same SP3 file. The row of the 15th shows that the start of a span is included: the issue of
    // 06 h begins at 06:00 on that day, too late for midnight, while the one of 00 h begins
    // exactly at midnight and is chosen.
    EXPECT_EQ(csv.Out,
              "date,time,role,product,issue_hour,naming,week_folder,file_name,usually_published,url\n"
              "2026-12-14,00:00:00,orbit,rapid_orbit,,long,2449/,IGS0OPSRAP_20263480000_01D_15M_ORB.SP3.gz,"
              "2026-12-15T17:00:00Z,\n"
              "2026-12-14,00:00:00,clock,rapid_clock,,long,2449/,IGS0OPSRAP_20263480000_01D_05M_CLK.CLK.gz,"
              "2026-12-15T17:00:00Z,\n"
              "2026-12-15,00:00:00,orbit,ultra_rapid_orbit,0,long,2449/,IGS0OPSULT_20263490000_02D_15M_ORB.SP3.gz,"
              "2026-12-16T03:00:00Z,\n"
              "2026-12-15,00:00:00,clock,ultra_rapid_orbit,0,long,2449/,IGS0OPSULT_20263490000_02D_15M_ORB.SP3.gz,"
              "2026-12-16T03:00:00Z,\n"
              "2026-12-16,00:00:00,orbit,ultra_rapid_orbit,6,long,2449/,IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz,"
              "2026-12-16T09:00:00Z,\n"
              "2026-12-16,00:00:00,clock,ultra_rapid_orbit,6,long,2449/,IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz,"
              "2026-12-16T09:00:00Z,\n");

    const CliRun json = RunIn({"--best", "--format", "json", "2026-12-18"}, present);
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // When nothing covers the instant, both roles still give an object, with nulls in place of the
    // file. A script can count on two objects an instant whether or not a file was found.
    EXPECT_EQ(json.Out, R"({"date":"2026-12-18","time":"00:00:00","role":"orbit","product":null,"issue_hour":null,)"
                        R"("naming":null,"week_folder":null,"file_name":null,"usually_published":null,"url":null})"
                        "\n"
                        R"({"date":"2026-12-18","time":"00:00:00","role":"clock","product":null,"issue_hour":null,)"
                        R"("naming":null,"week_folder":null,"file_name":null,"usually_published":null,"url":null})"
                        "\n");

    // The vectors are spelled out because a range-for cannot deduce a type from nested braces. In
    // one command --best comes first and in the other after the option it clashes with, so the
    // refusal does not hang on the order of the options.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--best", "--products", "2026-12-16"},
          std::vector<std::string>{"--template", "%Y", "--best", "2026-12-16"}}) {
        const CliRun run = RunIn(refused, present);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, Malformed("--best não vai com --products nem com --template"));
    }
}

// --archive: each file as its address in a data centre, exactly; a
// name that is no file has none.
TEST(CliArchive, EachFileAsItsAddressInADataCentre) {
    // The four rows differ in the part before the week folder alone. The folder is 2238 although
    // 2022-12-04 opens week 2239, so an address must be built from the folder that holds the file
    // and not from the day's own week.
    const std::pair<const char*, const char*> addresses[] = {
        {"bkg", "https://igs.bkg.bund.de/root_ftp/IGS/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
        {"cddis", "https://cddis.nasa.gov/archive/gnss/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
        {"esa", "ftp://gssc.esa.int/gnss/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
        {"ign", "ftp://igs.ign.fr/pub/igs/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
    };
    for (const auto& [archive, address] : addresses) {
        const CliRun text = RunIn({"--products", "--archive", archive, "2022-12-04", "23:00:00"});
        ASSERT_EQ(text.ExitCode, 0) << text.Err;
        EXPECT_EQ(Lines(text.Out)[6], std::string("* Órbita ultrarrápida 18 h            ") + address) << archive;
    }

    const CliRun csv = RunIn({"--products", "all-names", "--archive=esa", "--format", "csv", "2010-01-03"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    // On this date the short name is the one in use, so its row ends in an address. The long name
    // on the next line ends in an empty field, since an address there would point to a file that
    // is not in the archive.
    EXPECT_EQ(Lines(csv.Out)[1],
              "2010-01-03,00:00:00,1565,0,3,1565/,final_orbit,,short,igs15650.sp3.Z,false,file,"
              "1992-06-14,2010-01-23T00:00:00Z,ftp://gssc.esa.int/gnss/products/1565/igs15650.sp3.Z");
    EXPECT_EQ(Lines(csv.Out)[2],
              "2010-01-03,00:00:00,1565,0,3,,final_orbit,,long,"
              "IGS0OPSFIN_20100030000_01D_15M_ORB.SP3.gz,false,naming_not_used,1992-06-14,"
              "2010-01-23T00:00:00Z,");

    Setting present;
    present.UnixTime = UnixTimeOf({2026, 12, 16}, {14, 30, 0});
    const CliRun best = RunIn({"--best", "--archive", "ign", "2026-11-25", "14:30:00"}, present);
    ASSERT_EQ(best.ExitCode, 0) << best.Err;
    // In text the address replaces the folder and file name. The JSON record below keeps both
    // fields and adds url, so scripts that read the older fields are not disturbed by --archive.
    EXPECT_EQ(best.Out,
              "Melhores arquivos IGS para 25/11/2026 14:30:00, agora 16/12/2026 14:30:00 UTC\n"
              "  órbita   ftp://igs.ign.fr/pub/igs/products/2446/IGS0OPSFIN_20263290000_01D_15M_ORB.SP3.gz  (Órbita "
              "final)\n"
              "  relógio  ftp://igs.ign.fr/pub/igs/products/2446/IGS0OPSFIN_20263290000_01D_30S_CLK.CLK.gz  (Relógio "
              "final (30 s))\n");
    const CliRun bestJson =
        RunIn({"--best", "--archive", "cddis", "--format", "json", "2026-12-16", "10:00:00"}, present);
    ASSERT_EQ(bestJson.ExitCode, 0) << bestJson.Err;
    EXPECT_EQ(
        Lines(bestJson.Out)[0],
        R"({"date":"2026-12-16","time":"10:00:00","role":"orbit","product":"ultra_rapid_orbit","issue_hour":6,)"
        R"("naming":"long","week_folder":"2449/","file_name":"IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz",)"
        R"("usually_published":"2026-12-16T09:00:00Z",)"
        R"("url":"https://cddis.nasa.gov/archive/gnss/products/2449/IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz"})");

    // --archive says where files are and lists none itself, so it is refused without --products or
    // --best. The data centre must be one of four exact names, and a second --archive is refused
    // rather than left to override the first.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--archive", "bkg", "2022-12-04"}, "--archive exige --products ou --best"},
        {{"--products", "--archive", "nasa", "2022-12-04"},
         "centro de dados desconhecido em --archive (use bkg, cddis, esa ou ign): nasa"},
        {{"--products", "--archive", "bkg", "--archive", "ign", "2022-12-04"}, "opção repetida: --archive"},
    };
    for (const auto& [arguments, message] : refused) {
        const CliRun run = RunIn(arguments);
        EXPECT_EQ(run.ExitCode, 2) << message;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, Malformed(message));
    }
}

// ---------------------------------------------------------------------------
// --template: a file name a line.

TEST(CliTemplates, ALineATemplateAndStationForEachDay) {
    // The second line names a month that does not exist. It must give a message with its line
    // number and exit code 2, without taking back the names already written for the first line.
    Setting lines;
    lines.Input = "2022-11-27 14:37:05\n2022-13-01\n";
    // Templates and stations are interleaved on purpose: their relative order does not pair them.
    // The first template contains %r and is written once for each station; the second has no %r
    // and is written once. For 14:37:05 on day 331, %H gives the letter o, counting from a for 00
    // h, so the second name is brdc331o.22n.
    const CliRun run = RunIn({"--template", "%r00BRA_R_%Y%n0000_01D_30S_MO.crx.gz", "--station", "BRAZ", "--station",
                              "POAL", "--template", "%W/brdc%n%H.%yn", "-"},
                             lines);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out,
              "BRAZ00BRA_R_20223310000_01D_30S_MO.crx.gz\n"
              "POAL00BRA_R_20223310000_01D_30S_MO.crx.gz\n"
              "2238/brdc331o.22n\n");
    EXPECT_EQ(run.Err, "orbivane-cli: linha 2: data inexistente: 2022-13-01\n");

    const CliRun range =
        RunIn({"--template", "COD0OPSFIN_%Y%n0000_01D_05M_ORB.SP3.gz", "--from", "2022-12-31", "--to", "2023-01-01"});
    // Crosses a year, from day 365 of 2022 to day 001 of 2023; %n always fills three places, as
    // the file names need.
    EXPECT_EQ(range.Out,
              "COD0OPSFIN_20223650000_01D_05M_ORB.SP3.gz\n"
              "COD0OPSFIN_20230010000_01D_05M_ORB.SP3.gz\n");

    const CliRun unknown = RunIn({"--template", "igs%W%j.sp3", "2022-11-27"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_EQ(unknown.Out, "");
    // The position is that of the percent sign, counted from 1: in igs%W%j.sp3 the letters take 1
    // to 3, %W takes 4 and 5, and %j starts at 6. The template is refused before a name is
    // written, so the output is empty.
    EXPECT_EQ(unknown.Err, "orbivane-cli: palavra-chave desconhecida na posição 6 de --template: %j\n");
    // Without a station there is nothing to put in place of %r, and an empty text would give a
    // wrong file name that looks right.
    EXPECT_EQ(RunIn({"--template", "%r.crx", "2022-11-27"}).Err, "orbivane-cli: %r exige --station: %r.crx\n");
}

// ---------------------------------------------------------------------------
// --month and --year: the sheets, and a record a day for scripts.

TEST(CliMonth, DrawsTheSheetAndMarksTodayOnlyOnATerminal) {
    // The expected sheet comes from the same function that the CLI is meant to use, so this test
    // covers how the command reaches it and whether it passes today's date; it does not check the
    // layout of the sheet itself.
    std::string sheet;
    cli::AppendMonthSheet(2022, 11, std::nullopt, sheet);
    Setting inNovember;
    inNovember.UnixTime = UnixTimeOf({2022, 11, 27}, {12, 0, 0});
    const CliRun plain = RunIn({"--month", "2022-11"}, inNovember);
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(plain.Out, sheet);
    // The clock stands inside the month shown, so only the fact that the output is not a terminal
    // keeps the mark away. Escape sequences in a file or a pipe would get into whatever reads it.
    EXPECT_EQ(plain.Out.find('\x1b'), std::string::npos);

    inNovember.OutputIsTerminal = true;
    std::string marked;
    cli::AppendMonthSheet(2022, 11, iso::IsoDate{2022, 11, 27}, marked);
    EXPECT_EQ(RunIn({"--month", "2022-11"}, inNovember).Out, marked);
    // Guards the comparison above: if the sheet drawn with a date were equal to the plain one, the
    // check would pass without a mark ever being drawn.
    EXPECT_NE(marked, sheet);
    // The same terminal and clock with another month: today is not on that sheet, so nothing may
    // be marked.
    EXPECT_EQ(RunIn({"--month", "2022-10"}, inNovember).Out.find('\x1b'), std::string::npos);

    std::string year;
    cli::AppendYearSheets(2024, std::nullopt, year);
    EXPECT_EQ(RunIn({"--year", "2024"}).Out, year);
}

TEST(CliMonth, ARecordADayInJsonAndCsv) {
    // Unlike the drawn sheet, records accept a time of day, which applies to each day of the
    // month. February of a leap year checks the length of the month.
    const CliRun february = RunIn({"--month", "2024-02", "--format", "csv", "12:00:00"});
    ASSERT_EQ(february.ExitCode, 0) << february.Err;
    const std::vector<std::string> lines = Lines(february.Out);
    ASSERT_EQ(lines.size(), 1u + 29);
    EXPECT_TRUE(lines[1].starts_with("2024-02-01,12:00:00,")) << lines[1];
    EXPECT_TRUE(lines[29].starts_with("2024-02-29,12:00:00,")) << lines[29];
    // 2100 is divisible by 4 but is not a leap year in the ISO calendar, so it has 365 days. JSON
    // has no header line to add.
    EXPECT_EQ(Lines(RunIn({"--year", "2100", "--format", "json"}).Out).size(), 365u);
    // January 1980 starts with GPS time, on the 6th.
    const std::vector<std::string> january = Lines(RunIn({"--month", "1980-01", "--format", "csv"}).Out);
    // The header and the 26 days from the 6th to the 31st: the days before GPS time are left out
    // instead of making the whole month fail.
    ASSERT_EQ(january.size(), 1u + 26);
    EXPECT_TRUE(january[1].starts_with("1980-01-06,")) << january[1];
    const std::vector<std::string> templates = Lines(RunIn({"--month", "2022-02", "--template", "%Y%n"}).Out);
    ASSERT_EQ(templates.size(), 28u);
    // The last day of February 2022 is 31 + 28 = day 59, written with three digits after the year.
    EXPECT_EQ(templates.back(), "2022059");
}

// The limits for a whole month or year. 1980-01 is accepted although GPS time starts on its sixth
// day, so 1979-12 is the first month refused below; at the other end it is 2147483648-01. A bare
// --year gives the same message as --year with --doy.
const Invocation CalendarRefusals[] = {
    {{"--month", "2022-13"}, 2, "", Refusal("mês inexistente: 2022-13")},
    {{"--month", "11-2022"}, 2, "", Refusal("mês em forma não reconhecida (use AAAA-MM): 11-2022")},
    {{"--month", "1979-12"}, 2, "", Refusal("mês antes do início do tempo GPS (1980-01): 1979-12")},
    {{"--month", "2147483648-01"}, 2, "", Refusal("mês depois do fim do calendário (2147483647-12): 2147483648-01")},
    {{"--year", "1979"}, 2, "", Refusal("ano fora do calendário (1980 a 2147483647): 1979")},
    {{"--year", "2x"}, 2, "", Refusal("número inválido (use só algarismos) em --year: 2x")},
};

INSTANTIATE_TEST_SUITE_P(CalendarRefusals, InvocationTest, testing::ValuesIn(CalendarRefusals));

// An argument never reaches the terminal raw: escape sequences, invalid
// UTF-8 and C1 controls are shown escaped, and a long argument is cut.
TEST(CliMessages, ShowArgumentsSafely) {
    // Pairs of a raw argument and the form in which it may be shown. The literal with \x9b is
    // split before 31m because a hexadecimal escape takes as many hex digits as follow it. The cut
    // is at 80 characters and not bytes: 79 x and two ç keep the first ç whole. The last row holds
    // the direct neighbours of the escaped ranges, such as U+2027 before U+2028 and U+202F after
    // U+202E, which must pass unchanged.
    const struct {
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
    // The function can be right and still not be used; this run shows that the message for an
    // unknown option passes the argument through it.
    const CliRun run = RunIn({"--x\x1b]0;PWNED\a\x1b[2J"});
    EXPECT_EQ(run.Err, Malformed("opção desconhecida: --x\\e]0;PWNED\\a\\e[2J"));
    EXPECT_EQ(run.ExitCode, 2);
}

TEST(CliHelp, ListsEveryKeyAndOption) {
    const CliRun run = RunIn({"--help", "--bogus-is-not-read"});
    // An unknown option is found before the help is asked for.
    EXPECT_EQ(run.ExitCode, 2);
    // Asking for help takes precedence over the date, which is read and then ignored: the run ends
    // with 0 and no messages.
    const CliRun help = RunIn({"-h", "2022-11-27"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Err, "");
    EXPECT_TRUE(help.Out.starts_with("Uso: orbivane-cli [ESCALA] [DATA [HORA]]")) << help.Out;
    // The key is searched for at the start of an indented line and with a space after it.
    // Otherwise date would be found inside utc_date, and gps_week inside gps_week_in_rollover, and
    // a missing explanation would go unnoticed.
    for (const std::string& key : CsvFields(Lines(CsvHeader).front())) {
        EXPECT_NE(help.Out.find("\n  " + key + " "), std::string::npos) << key;
    }
    // The last two entries carry their line break and spaces because a bare dash or double dash
    // would be found inside almost any option.
    for (const char* option :
         {"--today", "--week",      "--day", "--sow",         "--week10", "--rollover", "--year",  "--doy",
          "--sod",   "--mjd",       "--jd",  "--gps-seconds", "--unix",   "--from",     "--to",    "--utc",
          "--scale", "--out-scale", "--add", "--format",      "--help",   "--version",  "\n  -  ", "\n  --  "}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
}

// ---------------------------------------------------------------------------
// The window's calculation and the CLI's calendar agree on every day up to
// 28/02/2100, at times that the window accepts.

TEST(CliCalendar, AgreesWithTheWindowOnEveryDayTo28February2100) {
    // One record is filled again for each instant, as in a long run, so a field that FillRecord
    // left over from the day before would show up as a mismatch.
    cli::Record record;
    // Day numbers count from 1980-01-06, which is day 0. 2100-02-28 is week 6269 day 0, that is
    // day 6269 * 7 = 43883, and the loop includes it: 43884 days at three times each.
    const std::int64_t last = gps::DaysFromEpoch({2100, 2, 28});
    // The first time is one second past midnight because the window does not take the first
    // instant of GPS time; the last is the end of the day, where a rounding error would spill into
    // the next one.
    const gps::TimeOfDay times[] = {{0, 0, 1}, {12, 34, 56}, {23, 59, 59}};
    for (std::int64_t day = 0; day <= last; ++day) {
        for (const gps::TimeOfDay& time : times) {
            cli::FillRecord({gps::SecondsSinceEpoch(day, time), 0}, scales::TimeScale::Gps, nullptr, record);
            const iso::IsoDate& date = record.Gps.Date;
            // The window's input is built from the date that the record gives, not from the day
            // number. The conversion from day to date is therefore tested too: a wrong date would
            // lead the window to another week or Julian day than the record's.
            const DateTimeInput input{date.Day,  date.Month,  static_cast<std::int32_t>(date.Year),
                                      time.Hour, time.Minute, time.Second};
            GpsTimeResult window = CalculateGpsTime(input);
            // Adds the file names to the result of the calculation, so it has to run before the
            // names are compared below.
            BuildOrbitProductNames(window);
            // ASSERT stops at the first instant that differs. With well over a hundred thousand
            // instants, one systematic error would otherwise bury the report in repeated failures.
            ASSERT_EQ(record.Gps.JulianDayNumber, static_cast<std::int64_t>(window.JulianDayNumber)) << day;
            ASSERT_EQ(record.Gps.Week, static_cast<std::int64_t>(window.WeekNumber)) << day;
            ASSERT_EQ(record.Gps.DayOfYear, window.DayOfYear) << day;
            ASSERT_EQ(record.WeekdayName, window.WeekdayName) << day;
            ASSERT_EQ(record.Gps.DayOfWeek, static_cast<std::int32_t>(window.GpsDayOfWeek)) << day;
            ASSERT_EQ(record.Gps.SecondsOfWeek, static_cast<std::int32_t>(window.SecondsOfWeek)) << day;
            ASSERT_EQ(record.ShortNames[cli::FinalOrbit], window.FinalOrbitFile) << day;
            ASSERT_EQ(record.ShortNames[cli::RapidOrbit], window.RapidOrbitFile) << day;
            ASSERT_EQ(record.ShortNames[cli::UltraRapidOrbit], window.UltraRapidOrbitFile) << day;
            // The window has no field compared here for the modified Julian day, so it is derived.
            // The Julian day number belongs to noon and the modified day starts at midnight, which
            // makes the difference a whole 2400001: 2459911 gives 59910.
            ASSERT_EQ(record.Gps.ModifiedJulianDay, static_cast<std::int64_t>(window.JulianDayNumber) - 2400001) << day;
            ASSERT_EQ(record.WeekFolder, WeekText(window.WeekNumber) + "/") << day;
        }
    }
}

// And at every second of a day: the first day of GPS time (whose seconds 0
// the window refuses), and the last on which the calendars agree.
TEST(CliCalendar, AgreesWithTheWindowAtEverySecondOfADay) {
    cli::Record record;
    // Two whole days, 2 * 86400 instants, where the test above takes three times on each day.
    // Together they cover the change of day and the count of seconds within one.
    for (const std::int64_t day : {std::int64_t{0}, gps::DaysFromEpoch({2100, 2, 28})}) {
        for (std::int64_t second = 0; second < gps::SecondsPerDay; ++second) {
            cli::FillRecord({day * gps::SecondsPerDay + second, 0}, scales::TimeScale::Gps, nullptr, record);
            // Leaves out the 1440 instants of the first day whose seconds are 0. The test is made
            // on the record's own time, so the record is filled first.
            if (day == 0 && record.Gps.Time.Second == 0) {
                continue;
            }
            const iso::IsoDate& date = record.Gps.Date;
            const DateTimeInput input{date.Day,
                                      date.Month,
                                      static_cast<std::int32_t>(date.Year),
                                      record.Gps.Time.Hour,
                                      record.Gps.Time.Minute,
                                      record.Gps.Time.Second};
            // The file names are not built here: they depend on the day and not on the second, and
            // the test above compares them for each day.
            const GpsTimeResult window = CalculateGpsTime(input);
            ASSERT_EQ(record.Gps.SecondsOfWeek, static_cast<std::int32_t>(window.SecondsOfWeek)) << second;
            ASSERT_EQ(record.Gps.JulianDayNumber, static_cast<std::int64_t>(window.JulianDayNumber)) << second;
            ASSERT_EQ(record.Gps.Week, static_cast<std::int64_t>(window.WeekNumber)) << second;
        }
    }
}

// ---------------------------------------------------------------------------
// Every input mode is the exact inverse of the record it gives.

void ExpectEveryInputGivesBack(const std::string& date, const std::string& time) {
    // CSV because its fields can be picked by name and used as arguments without any conversion.
    const CliRun forward = RunIn({date, time, "--format", "csv"});
    ASSERT_EQ(forward.ExitCode, 0) << date << ' ' << forward.Err;
    // Cuts at the first hyphen instead of taking four characters, because the random instants
    // reach the year 10000.
    const std::string year = Field(forward, "date").substr(0, Field(forward, "date").find('-'));
    // --sow, --gps-seconds and --utc carry the time of day in their own values; the other modes
    // name a day and need the time as a further argument. For the last second of 1999-08-21 the
    // first entry is week 1023 with second 604799.
    const std::vector<std::vector<std::string>> inverses = {
        {"--week", Field(forward, "gps_week"), "--sow", Field(forward, "seconds_of_week")},
        {"--week", Field(forward, "gps_week"), "--day", Field(forward, "gps_day_of_week"), time},
        {"--year", year, "--doy", Field(forward, "day_of_year"), time},
        {"--mjd", Field(forward, "modified_julian_day"), time},
        {"--gps-seconds", Field(forward, "gps_seconds")},
        {"--utc", Field(forward, "utc_date"), Field(forward, "utc_time")},
    };
    // By value on purpose: the format option is appended to a copy, and the list stays as written.
    for (std::vector<std::string> arguments : inverses) {
        arguments.insert(arguments.end(), {"--format", "csv"});
        const CliRun back = RunIn(arguments);
        // The whole output is compared, header and all columns, so a mode that loses anything of
        // the instant is caught. The messages are only shown on failure and not compared, since
        // instants past the expiry of the leap-second list come with a warning.
        EXPECT_EQ(back.Out, forward.Out) << arguments.front() << ' ' << date << ' ' << time << back.Err;
    }
}

TEST(CliInverses, EachInputModeGivesBackTheInstant) {
    // Chosen at the joints: the first and last second of the first GPS day, the last second before
    // the 10-bit week rolls over in 1999, and the leap seconds at the end of 2005 and 2016. On
    // 2017-01-01, 00:00:17 in GPS time is 23:59:60 UTC and 00:00:18 is 00:00:00 UTC; the way back
    // through --utc must keep the two apart.
    const struct {
        const char* Date;
        const char* Time;
    } instants[] = {
        {"1980-01-06", "00:00:00"}, {"1980-01-06", "23:59:59"}, {"1999-08-21", "23:59:59"}, {"2006-01-01", "00:00:13"},
        {"2006-01-01", "00:00:14"}, {"2016-12-31", "23:59:59"}, {"2017-01-01", "00:00:17"}, {"2017-01-01", "00:00:18"},
        {"2022-11-27", "12:34:56"}, {"2100-03-01", "00:00:00"}, {"2026-05-30", "23:59:59"},
    };
    for (const auto& instant : instants) {
        ExpectEveryInputGivesBack(instant.Date, instant.Time);
    }
}

TEST(CliInverses, RandomInstantsUpTo10000) {
    // A fixed seed gives the same instants in each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937_64 generator(20221127);
    // The upper bound is included, so midnight of 10000-01-01 can be drawn, the one instant here
    // with a year of five digits.
    std::uniform_int_distribution<std::int64_t> seconds(0, gps::DaysFromEpoch({10000, 1, 1}) * 86400);
    // Each sample costs eight runs of the CLI: one to get the date and time, one forward and six
    // back. Raising the number makes the test slower in proportion.
    for (int sample = 0; sample < 200; ++sample) {
        const CliRun run = RunIn({"--gps-seconds", std::to_string(seconds(generator)), "--format", "csv"});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ExpectEveryInputGivesBack(Field(run, "date"), Field(run, "time"));
    }
}

// ---------------------------------------------------------------------------
// UTC and the leap-second list.

TEST(CliUtc, TheInsertedSecondReadsAndShowsAs235960) {
    // The inserted second is still counted with the offset before the change: 23:59:60 plus 17 s
    // is 00:00:17 of the next day. The following UTC second uses 18 s and gives 00:00:18, so GPS
    // time runs on without a gap or a repeat.
    const CliRun run = RunIn({"--utc", "2016-12-31", "23:59:60", "--format", "csv"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Field(run, "date"), "2017-01-01");
    EXPECT_EQ(Field(run, "time"), "00:00:17");
    EXPECT_EQ(Field(run, "gps_minus_utc_seconds"), "17");
    EXPECT_EQ(Field(run, "utc_date"), "2016-12-31");
    EXPECT_EQ(Field(run, "utc_time"), "23:59:60");
    EXPECT_EQ(Field(RunIn({"--utc", "2017-01-01", "00:00:00", "--format", "csv"}), "time"), "00:00:18");
}

TEST(CliUtc, PastTheListsExpiryOneWarningWithTheOffsetUsed) {
    // Seven days that straddle the expiry on 2026-06-28. Several of them lie past it, yet the
    // warning must come once for the run and not once a record.
    const CliRun run = RunIn({"--from", "2026-06-26", "--to", "2026-07-02", "--format", "csv"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(Lines(run.Out).size(), 8u);
    EXPECT_EQ(run.Err, "orbivane-cli: aviso: a lista de segundos bissextos " + IersListFile().Path() +
                           " vale até 2026-06-28; depois dela GPS-UTC pode ter mudado (atualize o pacote tzdata). "
                           "Valor usado: 18 s\n");
    // The day before the expiry, asked for alone, must be silent: the warning depends on the
    // instant asked about.
    EXPECT_EQ(RunIn({"2026-06-27"}).Err, "");
}

TEST(CliUtc, WithoutTheListOnlyUtcReadingsFail) {
    // A GPS date needs no leap seconds, so the record is still written with its UTC fields empty,
    // a warning and exit code 0. The failure is fatal further down, where the input itself is in
    // UTC.
    Setting missing;
    missing.LeapSecondsPath = "/nonexistent/leap-seconds.list";
    const CliRun plain = RunIn({"2022-11-27", "--format", "csv"}, missing);
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(Field(plain, "gps_week"), "2238");
    EXPECT_EQ(Field(plain, "utc_date"), "");
    EXPECT_EQ(Field(plain, "gps_minus_utc_seconds"), "");
    EXPECT_EQ(plain.Err,
              "orbivane-cli: aviso: sem os valores UTC: /nonexistent/leap-seconds.list: arquivo "
              "inexistente (ENOENT)\n");

    const std::string failure =
        "orbivane-cli: lista de segundos bissextos ilegível: "
        "/nonexistent/leap-seconds.list: arquivo inexistente (ENOENT)\n";
    // The three forms that need the offset to find the instant at all: a date in UTC, and the
    // present, asked for with --today or with no argument. Here a missing list gives exit code 1
    // and no output, because any guess would be a wrong record.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--utc", "2022-11-27"}, std::vector<std::string>{"--today"},
          std::vector<std::string>{}}) {
        const CliRun run = RunIn(arguments, missing);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, failure);
    }

    // The third line lacks its second value; the number in the message is that line's place in the
    // file.
    const LeapListFile broken("#@ 3991593600\n2524521600 19\n3692217600\n");
    Setting malformed;
    malformed.LeapSecondsPath = broken.Path();
    EXPECT_EQ(RunIn({"--utc", "2022-11-27"}, malformed).Err,
              "orbivane-cli: lista de segundos bissextos ilegível: " + broken.Path() + ": linha malformada 3\n");

    // One second less since 2017 would shift every UTC value: the list's
    // own hash tells.
    std::string changed(testing_support::IersList);
    // Changes two digits of one entry and leaves the hash line alone, so each line still reads
    // correctly and the list as a whole no longer matches. If the entry were ever reworded in the
    // test's list, find would fail and replace would throw, rather than test an undamaged list.
    changed.replace(changed.find("37      # 1 Jan 2017"), 2, "36");
    const LeapListFile damaged(changed);
    Setting damagedList;
    damagedList.LeapSecondsPath = damaged.Path();
    const CliRun run = RunIn({"--utc", "2022-11-27"}, damagedList);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "orbivane-cli: lista de segundos bissextos ilegível: " + damaged.Path() +
                           ": os valores não conferem com a linha de verificação #h: a lista foi alterada ou "
                           "danificada\n");
}

// ---------------------------------------------------------------------------
// --today: the present instant in GPS time.

TEST(CliToday, IsThePresentInstantInGpsTime) {
    // One second before the inserted one. GPS time is 17 s ahead, so its date is already
    // 2017-01-01 while UTC still shows 2016, and any confusion between the two scales changes the
    // date.
    Setting lastSecondOf2016;
    lastSecondOf2016.UnixTime = UnixTimeOf({2016, 12, 31}, {23, 59, 59});
    const struct {
        std::vector<std::string> Arguments;
        std::string Date, Time;
    } rows[] = {
        // GPS time is 17 s ahead, so its date has already rolled over.
        {{"--format", "csv"}, "2017-01-01", "00:00:16"},
        {{"--today", "--format", "csv"}, "2017-01-01", "00:00:16"},
        {{"--utc", "--today", "--format", "csv"}, "2017-01-01", "00:00:16"},
        {{"--today", "12:00:00", "--format", "csv"}, "2017-01-01", "12:00:00"},
        // Today in UTC is still the last day of 2016.
        {{"--utc", "--today", "12:00:00", "--format", "csv"}, "2016-12-31", "12:00:17"},
    };
    // With a time of day, --today supplies the date alone, and that date is read in the scale of
    // the request: in UTC it is 2016-12-31, and 12:00:00 there is 12:00:17 in GPS time.
    for (const auto& row : rows) {
        const CliRun run = RunIn(row.Arguments, lastSecondOf2016);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(Field(run, "date"), row.Date) << row.Arguments.size();
        EXPECT_EQ(Field(run, "time"), row.Time) << row.Arguments.size();
    }
    // Going back to UTC must give the reading of the clock the run started from.
    EXPECT_EQ(Field(RunIn({"--format", "csv"}, lastSecondOf2016), "utc_time"), "23:59:59");
}

// ---------------------------------------------------------------------------
// Standard input: one line, one record.

TEST(CliBatch, OneRecordALineAndAMessageForEachRefusedLine) {
    Setting lines;
    lines.Input =
        "2022-11-27\n"
        "\n"
        "27/11/2022 12:00:00\r\n"
        "2100-02-29\n"
        "   2022-11-28\t06:00:00  \n"
        "2022-11-27 12:00:00 extra\n" +
        std::string(5000, '9') +
        "\n"
        "2022-11-29";
    const CliRun run = RunIn({"-", "--format", "csv"}, lines);
    // One refused line is enough for exit code 2, yet the lines after it are still converted. A
    // script has to look at the exit code even when it gets records.
    EXPECT_EQ(run.ExitCode, 2);
    const std::vector<std::string> out = Lines(run.Out);
    ASSERT_EQ(out.size(), 5u) << run.Out;
    EXPECT_EQ(out[0] + "\n", CsvHeader);
    EXPECT_TRUE(out[1].starts_with("2022-11-27,00:00:00,2238,")) << out[1];
    EXPECT_TRUE(out[2].starts_with("2022-11-27,12:00:00,2238,")) << out[2];
    EXPECT_TRUE(out[3].starts_with("2022-11-28,06:00:00,2238,")) << out[3];
    EXPECT_TRUE(out[4].starts_with("2022-11-29,00:00:00,2238,")) << out[4];
    EXPECT_EQ(run.Err,
              "orbivane-cli: linha 4: data inexistente: 2100-02-29\n"
              "orbivane-cli: linha 6: campo a mais: extra\n"
              "orbivane-cli: linha 7: linha longa demais (mais de 1024 bytes)\n");

    // The scale given on the command line holds for the dates read from the input, including the
    // inserted second, which a GPS date would refuse.
    lines.Input = "2016-12-31 23:59:60\n";
    const CliRun utc = RunIn({"--utc", "-", "--format", "csv"}, lines);
    EXPECT_EQ(utc.ExitCode, 0);
    EXPECT_EQ(Field(utc, "time"), "00:00:17");
    lines.Input = "";
    // No input still gives the header, so a reader of the CSV finds its columns even in an empty
    // result.
    EXPECT_EQ(RunIn({"-", "--format", "csv"}, lines).Out, CsvHeader);

    // A refusal shows a line's date and time one space apart, however the
    // line parts them.
    lines.Input = "2022-11-27\t 12:00:60\n2022-11-27 12:00:60\n";
    // In UTC a time ending in :60 has a valid form and is checked against the list, which knows of
    // no inserted second here. Without --utc the same time would be refused earlier, as outside
    // the day.
    EXPECT_EQ(RunIn({"--utc", "-", "--format", "csv"}, lines).Err,
              "orbivane-cli: linha 1: não houve segundo bissexto inserido neste instante (UTC): 2022-11-27 12:00:60\n"
              "orbivane-cli: linha 2: não houve segundo bissexto inserido neste instante (UTC): 2022-11-27 12:00:60\n");
}

// Output leaves while input still comes in, and a line of any length is
// skipped without being held.
TEST(CliBatch, StreamsWithBoundedMemory) {
    // Hides the helper of the same name inside this test. With lines of 20 bytes this makes an
    // input of 4,000,000 bytes.
    constexpr std::size_t Lines = 200'000;
    const std::string line = "2022-11-27 12:00:00\n";
    std::size_t produced = 0;
    std::size_t outputBeforeHalfTheInput = 0;
    std::size_t output = 0;
    // The members are given by position: writer of output, writer of messages, reader of input,
    // clock, path of the leap-second list and whether the output is a terminal. The writers return
    // 0 on success and an error number otherwise; the reader returns how many bytes it has put
    // into the buffer.
    const cli::Environment environment{
        [&](std::string_view bytes) {
            output += bytes.size();
            return 0;
        },
        [](std::string_view) { return 0; },
        [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            // 0 bytes means the end of the input.
            if (produced == Lines) {
                return 0;
            }
            // Samples the output at the first request for input after half of it has been handed
            // out. A run that kept its output until the end would leave this at 0 and fail the
            // check below.
            if (produced >= Lines / 2 && outputBeforeHalfTheInput == 0) {
                outputBeforeHalfTheInput = output;
            }
            std::size_t count = 0;
            // Hands out whole lines only. The buffer must therefore take at least one line of 20
            // bytes, or the count would stay 0 and be taken for the end of the input.
            while (count + line.size() <= size && produced < Lines) {
                line.copy(buffer + count, line.size());
                count += line.size();
                ++produced;
            }
            return static_cast<std::ptrdiff_t>(count);
        },
        [] { return OrdinaryUnixTime; },
        IersListFile().Path(),
        false,
    };
    const std::vector<std::string_view> arguments{"-", "--format", "csv"};
    EXPECT_EQ(cli::RunCli(arguments, environment), 0);
    // A third and not a half, to leave room for output that is still held in buffers when the
    // sample is taken.
    EXPECT_GT(outputBeforeHalfTheInput, output / 3);

    // 64 MiB on one line, then a short one.
    std::size_t longLineLeft = 64u << 20;
    bool shortLineGiven = false;
    cli::LineReader reader(
        [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            // Fills whatever room it is offered, without a line break, until 64 MiB have gone by.
            // The reader can thus only find the end of this line by reading past all of it.
            if (longLineLeft > 0) {
                const std::size_t count = std::min(size, longLineLeft);
                std::fill_n(buffer, count, 'x');
                longLineLeft -= count;
                return static_cast<std::ptrdiff_t>(count);
            }
            if (!shortLineGiven) {
                shortLineGiven = true;
                // The line break belongs to the long line and the y is the start of the next, in
                // the same read. The rest of a buffer after a skipped line must not be thrown away
                // with it.
                buffer[0] = '\n';
                buffer[1] = 'y';
                return 2;
            }
            return 0;
        },
        [] {});
    // The long line is reported once and counted, so the short one has number 2. The short line
    // comes out although no line break follows it.
    EXPECT_EQ(reader.Next(), cli::LineReader::Status::TooLong);
    EXPECT_EQ(reader.Next(), cli::LineReader::Status::Line);
    EXPECT_EQ(reader.Text(), "y");
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_EQ(reader.Next(), cli::LineReader::Status::End);
}

// ---------------------------------------------------------------------------
// Output that cannot be written ends the run at the first failed write.

TEST(CliOutput, AFailedWriteEndsTheRunWithExitCode1) {
    // A full disk, a closed pipe and a bad descriptor all end in the same way, with exit code 1
    // and a message.
    for (const int error : {ENOSPC, EPIPE, EBADF}) {
        int writes = 0;
        std::string messages;
        const cli::Environment environment{
            [&](std::string_view) {
                // Each call fails, so a run that tried again or went on to the next record would
                // be counted more than once.
                ++writes;
                return error;
            },
            [&](std::string_view bytes) {
                messages.append(bytes);
                return 0;
            },
            [](char*, std::size_t) -> std::ptrdiff_t { return 0; },
            [] { return OrdinaryUnixTime; },
            IersListFile().Path(),
            false,
        };
        // Millions of years of days: only stopping at once ends this.
        const std::vector<std::string_view> arguments{"--from",           "1980-01-06", "--to",
                                                      "2147483647-12-31", "--format",   "csv"};
        EXPECT_EQ(cli::RunCli(arguments, environment), 1);
        // The one call allowed is the one that failed. The exit code alone would not show that the
        // run stopped there and did not work on through the range.
        EXPECT_EQ(writes, 1);
        EXPECT_TRUE(messages.starts_with("orbivane-cli: não foi possível escrever na saída padrão: ")) << messages;
    }
}

// ---------------------------------------------------------------------------
// What a hostile or careless command line, input or system gives.

// A template's name goes out in the output's pieces however long it is:
// 16 MiB on one line leave in pieces no larger than the text and the
// station they come from.
TEST(CliTemplates, ExpandIntoTheOutputsPiecesWithBoundedMemory) {
    // 256 times a station of 64 KiB makes 16 MiB for one name, from a template of only 512
    // characters.
    constexpr std::size_t Repeats = 256;
    const std::string station(std::size_t{64} * 1024, 'S');
    std::string longTemplate;
    for (std::size_t repeat = 0; repeat < Repeats; ++repeat) {
        longTemplate += "%r";
    }
    // The largest single write stands for the memory used: a name put together whole before being
    // written would arrive as one piece of 16 MiB.
    std::size_t largestPiece = 0;
    std::size_t written = 0;
    const cli::Environment environment{
        [&](std::string_view bytes) {
            largestPiece = std::max(largestPiece, bytes.size());
            written += bytes.size();
            return 0;
        },
        [](std::string_view) { return 0; },
        [](char*, std::size_t) -> std::ptrdiff_t { return 0; },
        [] { return OrdinaryUnixTime; },
        IersListFile().Path(),
        false,
    };
    // The arguments are views into the template and station above, which must therefore live until
    // RunCli has returned.
    const std::vector<std::string_view> arguments{"--template", longTemplate, "--station", station, "2022-11-27"};
    EXPECT_EQ(cli::RunCli(arguments, environment), 0);
    // Each %r as a whole station, and one byte for the line break after the name.
    EXPECT_EQ(written, Repeats * station.size() + 1);
    // The limit is four stations, 1/64 of the name. It leaves the CLI free to gather some output
    // before writing without allowing the whole name to be held.
    EXPECT_LE(largestPiece, 256u * 1024);
}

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

// A time and --utc are refused for the drawn sheets, as the rows above show, but a month written
// as records or names is a range of days and takes both.
TEST(CliMonth, WithATimeOrUtcIsADayRangeInJsonCsvProductsAndTemplates) {
    // Year 2022, day 059 and hour 12: the time given reaches each day of the month, down to the
    // last.
    EXPECT_EQ(Lines(RunIn({"--month", "2022-02", "12:00:00", "--template", "%Y%n%h"}).Out).back(), "202205912");
    const CliRun run = RunIn({"--month", "2022-02", "--utc", "--format", "csv"});
    EXPECT_EQ(run.ExitCode, 0);
    // The 28 days are counted in the scale of the request. Midnight UTC of 1 February is 18 s into
    // the GPS day, and no day is lost or added at the ends.
    EXPECT_EQ(Lines(run.Out).size(), 1u + 28);
}

// Absurd values under a matching hash are refused as a broken list, never
// carried into the arithmetic of UTC.
TEST(CliUtc, AListWithValuesOutsideTheCalendarOrPhysicsIsRefused) {
    // The largest 64-bit number, an offset one above the limit of 10000 s, and a start far beyond
    // the calendar. The last shows that the start of an entry is checked as well as its offset.
    const struct {
        std::string Start, TaiMinusUtc;
    } rows[] = {
        {"3692217600", "9223372036854775807"},
        {"3692217600", "10001"},
        {"9223372036854720000", "37"},
    };
    for (const auto& row : rows) {
        const LeapListFile absurd(testing_support::HashedLeapList(
            "3945196800", "3991593600", {{"2524521600", "19"}, {row.Start, row.TaiMinusUtc}}));
        Setting setting;
        setting.LeapSecondsPath = absurd.Path();
        const CliRun run = RunIn({"--utc", "2022-11-27", "--format", "csv"}, setting);
        EXPECT_EQ(run.ExitCode, 1) << row.Start;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "orbivane-cli: lista de segundos bissextos ilegível: " + absurd.Path() +
                               ": valor fora dos limites (data fora do calendário ou TAI-UTC além de 10000 s) "
                               "na linha 4\n");
    }
    // Here the entries are sound and only the expiry is absurd; it too goes into calculations with
    // dates, so the list is refused as a whole.
    const LeapListFile farExpiry(testing_support::HashedLeapList("3945196800", "9223372036854775807",
                                                                 {{"2524521600", "19"}, {"3692217600", "37"}}));
    Setting setting;
    setting.LeapSecondsPath = farExpiry.Path();
    EXPECT_EQ(RunIn({"--utc", "2022-11-27"}, setting).ExitCode, 1);
}

// Only a made-up list removes a second: 2019-12-31 23:59:59 UTC here.
TEST(CliUtc, ARangeAcrossARemovedSecondIsRefusedBeforeAnyRecord) {
    // The offset falls from 37 to 36 in the last entry, so the UTC day before it ends at 23:59:58
    // and its last second never happens.
    const LeapListFile removing(testing_support::HashedLeapList(
        "3786825600", "4000000000", {{"2524521600", "19"}, {"3692217600", "37"}, {"3786825600", "36"}}));
    Setting setting;
    setting.LeapSecondsPath = removing.Path();
    const std::string message = Refusal("segundo removido da UTC (segundo bissexto negativo): 2019-12-31 23:59:59");
    // The missing second falls on the third of five days. The output must be empty, without even
    // the CSV header, which shows that the range is checked before anything is written.
    const CliRun range =
        RunIn({"--utc", "--from", "2019-12-29", "--to", "2020-01-02", "23:59:59", "--format", "csv"}, setting);
    EXPECT_EQ(range.ExitCode, 2);
    EXPECT_EQ(range.Out, "");
    EXPECT_EQ(range.Err, message);
    const CliRun single = RunIn({"--utc", "2019-12-31", "23:59:59"}, setting);
    EXPECT_EQ(single.ExitCode, 2);
    EXPECT_EQ(single.Err, message);
    // One second earlier exists on each of the five days, so the same list and range give five
    // records; the refusal concerns the removed second and not the range around it.
    const CliRun around = RunIn({"--utc", "--from", "2019-12-29", "--to", "2020-01-02", "23:59:58"}, setting);
    EXPECT_EQ(around.ExitCode, 0) << around.Err;
    EXPECT_EQ(Lines(around.Out).size(), 5u);
}

// A list saved by a Windows editor starts with a byte-order mark.
TEST(CliBatch, ABomAtTheStartOfTheInputIsSkipped) {
    Setting lines;
    // The literal is split after the mark because a hexadecimal escape would otherwise take the
    // digits of the date as its own.
    lines.Input =
        "\xef\xbb\xbf"
        "2022-11-27\n2022-11-28\n";
    const CliRun run = RunIn({"-", "--format", "csv"}, lines);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(Lines(run.Out).size(), 3u);
    lines.Input =
        "2022-11-27\n\xef\xbb\xbf"
        "2022-11-28\n";
    // The same three bytes at the start of a later line are part of its text. They make the date
    // unreadable, and the line is refused with its number.
    const CliRun later = RunIn({"-", "--format", "csv"}, lines);
    EXPECT_EQ(later.ExitCode, 2);
    EXPECT_TRUE(later.Err.starts_with("orbivane-cli: linha 2: data em forma não reconhecida")) << later.Err;
}

// A clock before 1980 is a fault of the machine, not of an argument.
TEST(CliToday, ASystemClockBeforeGpsTimeFailsWithExitCode1) {
    Setting setting;
    setting.UnixTime = UnixTimeOf({1979, 12, 31}, {12, 0, 0});
    // The three ways of asking for the present, the last with no argument at all. A date of 1979
    // typed by the user gives exit code 2; the same date from the clock gives 1, because changing
    // the arguments would not help. The message shows what the clock reads, so that the cause can
    // be seen.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--today"}, std::vector<std::string>{"--today", "--utc", "12:00:00"},
          std::vector<std::string>{}}) {
        const CliRun run = RunIn(arguments, setting);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err,
                  "orbivane-cli: o relógio do sistema marca um instante antes do início do tempo GPS "
                  "(1980-01-06): 1979-12-31 12:00:00 UTC\n");
    }
}

TEST(CliHelp, SaysWhatTheRecordsWrite) {
    std::string help = RunIn({"--help"}).Out;
    // The help is broken into lines, and a phrase may be split by a line break. Turning each break
    // into a space lets the searches below find it, as long as the next line is not indented.
    std::ranges::replace(help, '\n', ' ');
    EXPECT_NE(help.find("issue_hour (0, 6, 12 ou 18"), std::string::npos);
    // 2^53 is the limit up to which a double holds each integer exactly; this only checks that the
    // help mentions it.
    EXPECT_NE(help.find("2^53"), std::string::npos);
}

}  // namespace
}  // namespace orbivane
