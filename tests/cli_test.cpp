#include "core/GpsTime.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace orbivane {
namespace {

// ---------------------------------------------------------------------------
// The built program, run with exact arguments (no shell) and its standard
// output, standard error and exit code captured.

struct Outcome {
    std::string Out;
    std::string Err;
    int ExitCode;
};

class CapturedStream {
public:
    CapturedStream() {
        char name[] = "/tmp/orbivane-cli-test-XXXXXX";
        descriptor_ = mkstemp(name);
        if (descriptor_ >= 0) {
            unlink(name);
        }
    }
    ~CapturedStream() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    int Descriptor() const { return descriptor_; }

    std::string Contents() const {
        std::string contents;
        lseek(descriptor_, 0, SEEK_SET);
        char buffer[65536];
        ssize_t count;
        while ((count = read(descriptor_, buffer, sizeof buffer)) > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        }
        return contents;
    }

private:
    int descriptor_ = -1;
};

Outcome RunCli(const std::vector<std::string>& arguments) {
    CapturedStream out;
    CapturedStream err;
    if (out.Descriptor() < 0 || err.Descriptor() < 0) {
        ADD_FAILURE() << "cannot make the capture files";
        return {"", "", -1};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Descriptor(), STDERR_FILENO);

    std::vector<char*> argv;
    std::string program = ORBIVANE_CLI_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return {"", "", -1};
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {out.Contents(), err.Contents(), exitCode};
}

std::string Joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += (text.empty() ? "" : " ") + argument;
    }
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

// ---------------------------------------------------------------------------
// Invocations with their exact output and exit code.

const std::string FirstDayOfWeek2238 =
    "Data:                   27/11/2022\n"
    "Hora:                   00:00:00\n"
    "Semana GPS:             2238\n"
    "Dia GPS da semana:      0\n"
    "Dia do Ano:             331\n"
    "Dia da semana:          Domingo\n"
    "Dia Juliano:            2459911\n"
    "Dia Juliano Modificado: 59910\n"
    "Segundos da semana:     0\n"
    "Precisa:                igs22380.sp3.Z\n"
    "Rápida:                 igr22380.sp3.Z\n"
    "Predita:                igu22380_00.sp3.Z\n"
    "Pasta da semana:        2238/\n"
    "Precisa (nome longo):   IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz\n"
    "Rápida (nome longo):    IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz\n"
    "Predita (nome longo):   IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz\n";

const std::string Week2048Day0 =
    "Data:                   07/04/2019\n"
    "Hora:                   00:00:00\n"
    "Semana GPS:             2048\n"
    "Dia GPS da semana:      0\n"
    "Dia do Ano:             97\n"
    "Dia da semana:          Domingo\n"
    "Dia Juliano:            2458581\n"
    "Dia Juliano Modificado: 58580\n"
    "Segundos da semana:     0\n"
    "Precisa:                igs20480.sp3.Z\n"
    "Rápida:                 igr20480.sp3.Z\n"
    "Predita:                igu20480_00.sp3.Z\n"
    "Pasta da semana:        2048/\n"
    "Precisa (nome longo):   -\n"
    "Rápida (nome longo):    -\n"
    "Predita (nome longo):   -\n";

const std::string CsvHeader =
    "date,time,gps_week,gps_day_of_week,day_of_year,weekday,julian_day_number,modified_julian_day,"
    "seconds_of_week,final_orbit_file,rapid_orbit_file,ultra_rapid_orbit_file,week_folder,"
    "final_orbit_long_name,rapid_orbit_long_name,ultra_rapid_orbit_long_name\n";

const std::string NonexistentDay = "Dia e/ou Mês inexistente(s)!\n";
const std::string StartDate = "Início da Semana GPS: 06/janeiro/1980\n";
const std::string StartInstant = "Início da Semana GPS: 00:00:01 de 06/janeiro/1980\n";
const std::string TimeRange = "Hora -> [0 - 23]; Minuto -> [0 - 59]; Segundo -> [0 - 59]\n";
const std::string UsageHint = "Use orbivane-cli --help para ver o uso.\n";

struct Invocation {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Out;
    std::string Err;
};

void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << "orbivane-cli " << Joined(invocation.Arguments);
}

class InvocationTest : public testing::TestWithParam<Invocation> {};

TEST_P(InvocationTest, GivesExactlyThisOutputAndExitCode) {
    const Invocation& invocation = GetParam();
    const Outcome outcome = RunCli(invocation.Arguments);
    EXPECT_EQ(outcome.Out, invocation.Out);
    EXPECT_EQ(outcome.Err, invocation.Err);
    EXPECT_EQ(outcome.ExitCode, invocation.ExitCode);
}

const Invocation Reports[] = {
    {{"2022-11-27"}, 0, FirstDayOfWeek2238, ""},
    {{"27/11/2022"}, 0, FirstDayOfWeek2238, ""},
    {{"2022-11-27", "00:00:00", "--format", "text"}, 0, FirstDayOfWeek2238, ""},
    {{"--week", "2238", "--day", "0"}, 0, FirstDayOfWeek2238, ""},
    {{"--year=2022", "--doy=331"}, 0, FirstDayOfWeek2238, ""},
    {{"--week", "2048", "--day", "0"}, 0, Week2048Day0, ""},
    {{"--day", "0", "--week", "2048"}, 0, Week2048Day0, ""},
    {{"2022-11-26", "--format", "json"},
     0,
     R"({"date":"2022-11-26","time":"00:00:00","gps_week":2237,"gps_day_of_week":6,"day_of_year":330,)"
     R"("weekday":"Sábado","julian_day_number":2459910,"modified_julian_day":59909,"seconds_of_week":518400,)"
     R"("final_orbit_file":"igs22376.sp3.Z","rapid_orbit_file":"igr22376.sp3.Z",)"
     R"("ultra_rapid_orbit_file":"igu22376_00.sp3.Z","week_folder":"2237/","final_orbit_long_name":null,)"
     R"("rapid_orbit_long_name":null,"ultra_rapid_orbit_long_name":null})"
     "\n",
     ""},
    {{"--format=json", "2022-11-27", "23:59:59"},
     0,
     R"({"date":"2022-11-27","time":"23:59:59","gps_week":2238,"gps_day_of_week":0,"day_of_year":331,)"
     R"("weekday":"Domingo","julian_day_number":2459911,"modified_julian_day":59910,"seconds_of_week":86399,)"
     R"("final_orbit_file":"igs22380.sp3.Z","rapid_orbit_file":"igr22380.sp3.Z",)"
     R"("ultra_rapid_orbit_file":"igu22380_00.sp3.Z","week_folder":"2238/",)"
     R"("final_orbit_long_name":"IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz",)"
     R"("rapid_orbit_long_name":"IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz",)"
     R"("ultra_rapid_orbit_long_name":"IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz"})"
     "\n",
     ""},
    {{"1980-01-06", "00:00:01", "--format", "csv"},
     0,
     CsvHeader + "1980-01-06,00:00:01,0,0,6,Domingo,2444245,44244,1,igs00000.sp3.Z,igr00000.sp3.Z,"
                 "igu00000_00.sp3.Z,0000/,,,\n",
     ""},
    {{"--from", "2022-11-26", "--to", "2022-11-27"},
     0,
     "26/11/2022 00:00:00 2237 6 330 Sábado 2459910 59909 518400 igs22376.sp3.Z igr22376.sp3.Z "
     "igu22376_00.sp3.Z 2237/ - - -\n"
     "27/11/2022 00:00:00 2238 0 331 Domingo 2459911 59910 0 igs22380.sp3.Z igr22380.sp3.Z igu22380_00.sp3.Z "
     "2238/ IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz "
     "IGS0OPSULT_20223310000_02D_15M_ORB.SP3.gz\n",
     ""},
    // The every-fourth-year calendar of the window: 29/02/2100 exists.
    {{"--from", "28/02/2100", "--to", "2100-03-01", "12:00:00", "--format", "csv"},
     0,
     CsvHeader +
         "2100-02-28,12:00:00,6269,0,59,Domingo,2488128,88127,43200,igs62690.sp3.Z,igr62690.sp3.Z,"
         "igu62690_00.sp3.Z,6269/,IGS0OPSFIN_21000590000_01D_15M_ORB.SP3.gz,"
         "IGS0OPSRAP_21000590000_01D_15M_ORB.SP3.gz,IGS0OPSULT_21000590000_02D_15M_ORB.SP3.gz\n"
         "2100-02-29,12:00:00,6269,1,60,Segunda-Feira,2488129,88128,129600,igs62691.sp3.Z,igr62691.sp3.Z,"
         "igu62691_00.sp3.Z,6269/,IGS0OPSFIN_21000600000_01D_15M_ORB.SP3.gz,"
         "IGS0OPSRAP_21000600000_01D_15M_ORB.SP3.gz,IGS0OPSULT_21000600000_02D_15M_ORB.SP3.gz\n"
         "2100-03-01,12:00:00,6269,2,61,Terça-Feira,2488130,88129,216000,igs62692.sp3.Z,igr62692.sp3.Z,"
         "igu62692_00.sp3.Z,6269/,IGS0OPSFIN_21000610000_01D_15M_ORB.SP3.gz,"
         "IGS0OPSRAP_21000610000_01D_15M_ORB.SP3.gz,IGS0OPSULT_21000610000_02D_15M_ORB.SP3.gz\n",
     ""},
    {{"--week", "112052525604", "--day", "3", "23:59:59", "--format", "csv"},
     0,
     CsvHeader + "2147483647-12-31,23:59:59,112052525604,3,365,Quarta-Feira,784370123476,784367723475,345599,"
                 "igs1120525256043.sp3.Z,igr1120525256043.sp3.Z,igu1120525256043_00.sp3.Z,112052525604/,"
                 "IGS0OPSFIN_21474836473650000_01D_15M_ORB.SP3.gz,IGS0OPSRAP_21474836473650000_01D_15M_ORB.SP3.gz,"
                 "IGS0OPSULT_21474836473650000_02D_15M_ORB.SP3.gz\n",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Reports, InvocationTest, testing::ValuesIn(Reports));

// What the window would refuse is refused with the window's own messages,
// and nothing is calculated with a corrected value.
const Invocation WindowRefusals[] = {
    {{"2023-02-29"}, 2, "", NonexistentDay + StartDate},
    {{"31/04/2010", "12:00:00"}, 2, "", NonexistentDay + StartDate},
    {{"2022/11/27"}, 2, "", NonexistentDay + StartDate},
    {{"1975-03-15"}, 2, "", StartDate},
    {{"1975-03-15", "24:00:00"}, 2, "", StartDate},
    {{"05/01/1980", "12:00:00"}, 2, "", StartDate},
    {{"1980-01-06"}, 2, "", StartInstant + TimeRange},
    {{"1980-01-06", "12:30:00"}, 2, "", StartInstant + TimeRange},
    {{"2022-11-27", "24:00:00"}, 2, "", TimeRange},
    {{"2022-11-27", "23:60:00"}, 2, "", TimeRange},
    {{"2022-11-27", "23:59:60"}, 2, "", TimeRange},
    {{"--week", "0", "--day", "0"}, 2, "", StartInstant + TimeRange},
    {{"--year", "1980", "--doy", "5"}, 2, "", StartDate},
    {{"--year", "2100", "--doy", "60", "99:00:00"}, 2, "", TimeRange},
    {{"--from", "1979-12-31", "--to", "1980-01-10", "--format", "csv"}, 2, "", StartDate},
    {{"--from", "2022-01-01", "--to", "2022-02-30"}, 2, "", NonexistentDay + StartDate},
};

INSTANTIATE_TEST_SUITE_P(WindowRefusals, InvocationTest, testing::ValuesIn(WindowRefusals));

std::string ProgramMessage(const std::string& message) {
    return "orbivane-cli: " + message + "\n" + UsageHint;
}

const Invocation MalformedArguments[] = {
    {{"2022-11"}, 2, "", ProgramMessage("data inválida (use AAAA-MM-DD ou DD/MM/AAAA): 2022-11")},
    {{"2022-11-27x"}, 2, "", ProgramMessage("data inválida (use AAAA-MM-DD ou DD/MM/AAAA): 2022-11-27x")},
    {{"2022-+11-27"}, 2, "", ProgramMessage("data inválida (use AAAA-MM-DD ou DD/MM/AAAA): 2022-+11-27")},
    {{"27/11/$7E6"}, 2, "", ProgramMessage("data inválida (use AAAA-MM-DD ou DD/MM/AAAA): 27/11/$7E6")},
    {{"2022-11-2147483648"},
     2,
     "",
     ProgramMessage("data inválida (use AAAA-MM-DD ou DD/MM/AAAA): 2022-11-2147483648")},
    {{"2022-11-27", "12:00"}, 2, "", ProgramMessage("hora inválida (use HH:MM:SS): 12:00")},
    {{"2022-11-27", " 1:00:00"}, 2, "", ProgramMessage("hora inválida (use HH:MM:SS):  1:00:00")},
    {{"--week", "-1", "--day", "0"},
     2,
     "",
     ProgramMessage("número inválido (use só algarismos, até 112052525604) em --week: -1")},
    {{"--week", "2048", "--day", "x"},
     2,
     "",
     ProgramMessage("número inválido (use só algarismos, até 2147483647) em --day: x")},
    {{"--year", "$7E7", "--doy", "1"},
     2,
     "",
     ProgramMessage("número inválido (use só algarismos, até 2147483647) em --year: $7E7")},
    {{"--week", "2048", "--day", "7"},
     2,
     "",
     ProgramMessage("não há data para esta semana GPS e este dia (semana de 0 a 112052525604, dia de 0 a 6, "
                    "até 31/12/2147483647): --week 2048 --day 7")},
    {{"--week", "112052525604", "--day", "4"},
     2,
     "",
     ProgramMessage("não há data para esta semana GPS e este dia (semana de 0 a 112052525604, dia de 0 a 6, "
                    "até 31/12/2147483647): --week 112052525604 --day 4")},
    {{"--year", "2023", "--doy", "366"},
     2,
     "",
     ProgramMessage("não há data para este ano e este dia do ano (ano de 1 a 2147483647, dia de 1 a 365, "
                    "ou 366 nos anos divisíveis por 4): --year 2023 --doy 366")},
    {{"--year", "0", "--doy", "1"},
     2,
     "",
     ProgramMessage("não há data para este ano e este dia do ano (ano de 1 a 2147483647, dia de 1 a 365, "
                    "ou 366 nos anos divisíveis por 4): --year 0 --doy 1")},
    {{"--bogus"}, 2, "", ProgramMessage("opção desconhecida: --bogus")},
    {{"--week"}, 2, "", ProgramMessage("falta o valor de --week")},
    {{"--week", "1"}, 2, "", ProgramMessage("--week exige --day")},
    {{"--doy", "1"}, 2, "", ProgramMessage("--doy exige --year")},
    {{"--to", "2022-01-01"}, 2, "", ProgramMessage("--to exige --from")},
    {{"--today", "--week", "1", "--day", "0"},
     2,
     "",
     ProgramMessage("escolha um só modo: DATA, --week/--day, --year/--doy, --today ou --from/--to")},
    {{"2022-11-27", "00:00:00", "2022-11-28"}, 2, "", ProgramMessage("argumento a mais: 2022-11-28")},
    {{"--format", "xml"}, 2, "", ProgramMessage("formato desconhecido (use text, json ou csv): xml")},
    {{"--format=json", "--format=csv"}, 2, "", ProgramMessage("opção repetida: --format")},
    {{"--today=yes"}, 2, "", ProgramMessage("esta opção não leva valor: --today=yes")},
    {{"--from", "2022-01-02", "--to", "2022-01-01"},
     2,
     "",
     ProgramMessage("--from é depois de --to: 2022-01-02 > 2022-01-01")},
};

INSTANTIATE_TEST_SUITE_P(MalformedArguments, InvocationTest, testing::ValuesIn(MalformedArguments));

// ---------------------------------------------------------------------------

TEST(CliHelp, IsPortugueseAndListsEveryKey) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                      std::vector<std::string>{"-h", "2022-11-27"}}) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Err, "");
        EXPECT_TRUE(outcome.Out.starts_with("Uso: orbivane-cli [DATA [HORA]]")) << outcome.Out;
        for (const std::string& key : CsvFields(Lines(CsvHeader).front())) {
            EXPECT_NE(outcome.Out.find("\n  " + key + " "), std::string::npos) << key;
        }
    }
}

// The date of today in UTC, with the time of a call that might straddle
// midnight: either day is right.
std::string TodayIso() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(today.year()),
                  static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
    return text;
}

TEST(CliToday, IsTheDefaultAndGivesTheUtcDate) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--format", "csv"},
                                                      std::vector<std::string>{"--today", "--format=csv"}}) {
        const std::string before = TodayIso();
        const Outcome outcome = RunCli(arguments);
        const std::string after = TodayIso();
        ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
        const std::vector<std::string> lines = Lines(outcome.Out);
        ASSERT_EQ(lines.size(), 2u) << outcome.Out;
        const std::string date = lines[1].substr(0, lines[1].find(','));
        EXPECT_TRUE(date == before || date == after) << date;
        EXPECT_EQ(RunCli({date, "--format", "csv"}).Out, outcome.Out);
    }
}

// ---------------------------------------------------------------------------
// The inverses give back the date that the forward calculation started
// from, in the program as in the core.

TEST(CliInverses, WeekAndDayAndYearAndDayOfYearGiveBackTheDate) {
    const char* const dates[] = {"1980-01-07",       "1999-08-22", "2000-02-29", "2022-11-27",
                                 "2100-02-29",       "2100-03-01", "2400-12-31", "41158408-08-01",
                                 "2147483647-12-31"};
    for (const char* date : dates) {
        const Outcome forward = RunCli({date, "12:34:56", "--format", "csv"});
        ASSERT_EQ(forward.ExitCode, 0) << date << forward.Err;
        const std::vector<std::string> fields = CsvFields(Lines(forward.Out).at(1));
        const std::string year = fields[0].substr(0, fields[0].find('-'));
        const Outcome byWeek = RunCli({"--week", fields[2], "--day", fields[3], "12:34:56", "--format", "csv"});
        const Outcome byYear = RunCli({"--year", year, "--doy", fields[4], "12:34:56", "--format", "csv"});
        EXPECT_EQ(byWeek.Out, forward.Out) << date;
        EXPECT_EQ(byYear.Out, forward.Out) << date;
    }
}

// A long range streams one line a day, the day numbers consecutive and
// every line the one that the date alone gives.
TEST(CliRange, OneLineADayFromTheGpsEpochTo2100) {
    const Outcome outcome = RunCli({"--from", "1980-01-06", "--to", "2100-12-31", "00:00:01", "--format", "csv"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const std::vector<std::string> lines = Lines(outcome.Out);
    const auto first = static_cast<std::int64_t>(CalculateGpsTime({6, 1, 1980, 0, 0, 1}).JulianDayNumber);
    const auto last = static_cast<std::int64_t>(CalculateGpsTime({31, 12, 2100, 0, 0, 1}).JulianDayNumber);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(last - first + 2));
    EXPECT_EQ(lines.front() + "\n", CsvHeader);
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::vector<std::string> fields = CsvFields(lines[index]);
        ASSERT_EQ(std::stoll(fields[6]), first + static_cast<std::int64_t>(index) - 1) << lines[index];
    }
    EXPECT_EQ(Lines(RunCli({"2100-12-31", "00:00:01", "--format", "csv"}).Out).at(1), lines.back());
    EXPECT_EQ(Lines(RunCli({"2022-11-27", "00:00:01", "--format", "csv"}).Out).at(1),
              lines[static_cast<std::size_t>(2459911 - first + 1)]);
}

}  // namespace
}  // namespace orbivane
