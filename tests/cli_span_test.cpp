#include "cli/CliMessages.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace orbivane {
namespace {

using namespace testing_support;
using formats::FileKind;
using formats::FileSpan;
using formats::SpanRefusal;
using Outcome = std::variant<FileSpan, SpanRefusal>;

constexpr std::int64_t SecondsPerDay = 86400;
// GPS week 2238 starts on 2022-11-27 (its day 0).
constexpr std::int64_t Week2238Day0 = std::int64_t{2238} * 7;

// A GPS instant of a day of week 2238 and a time of it.
gps::Instant At(std::int64_t dayOfWeek, std::int64_t hour, std::int64_t minute, std::int64_t second,
                std::int32_t nanoseconds = 0) {
    return {(Week2238Day0 + dayOfWeek) * SecondsPerDay + hour * 3600 + minute * 60 + second, nanoseconds};
}

// An epoch on the GPS scale itself: its date and time are the instant's.
formats::SpanEpoch GpsEpoch(const gps::Instant& instant) {
    return {{instant.Seconds / SecondsPerDay, gps::Describe(instant.Seconds).Time, instant.Nanoseconds}, instant};
}

// A day's observation file of 30 s: 2022-11-27 00:00:00 to 23:59:30 GPS.
FileSpan DayOfObservations() {
    FileSpan span;
    span.Kind = FileKind::Observation;
    span.Version = "3.04";
    span.Compression = "hatanaka 3.0, gzip";
    span.Scale = scales::TimeScale::Gps;
    span.First = GpsEpoch(At(0, 0, 0, 0));
    span.Last = GpsEpoch(At(0, 23, 59, 30));
    span.Epochs = 2880;
    span.IntervalNanoseconds = 30'000'000'000;
    span.Marker = "ALGO";
    return span;
}

// The reader of the test: an outcome for each path, and the paths read.
struct FakeReader {
    std::map<std::string, Outcome> Files;
    std::vector<std::string> Read;

    cli::SpanFunction Function() {
        return [this](const std::string& path, const utc::LeapSecondList*) -> Outcome {
            Read.push_back(path);
            return Files.at(path);
        };
    }
};

CliRun RunSpan(FakeReader& reader, const std::vector<std::string>& arguments) {
    Setting setting;
    setting.ReadSpan = reader.Function();
    return RunIn(arguments, setting);
}

// The value of a key in a JSON line: its text up to the next key.
std::string JsonValue(const std::string& line, const std::string& key) {
    const std::string opening = "\"" + key + "\":";
    const std::size_t start = line.find(opening);
    if (start == std::string::npos) {
        ADD_FAILURE() << "no key " << key << " in " << line;
        return {};
    }
    const std::size_t from = start + opening.size();
    const std::size_t end = std::min(line.find(",\"", from), line.rfind('}'));
    return line.substr(from, end - from);
}

// The values of a key in each CSV record, in order.
std::vector<std::string> CsvColumn(const std::string& out, const std::string& key) {
    const std::vector<std::string> lines = Lines(out);
    std::vector<std::string> values;
    if (lines.empty()) {
        return values;
    }
    const std::vector<std::string> keys = CsvFields(lines[0]);
    const auto column = std::ranges::find(keys, key);
    EXPECT_NE(column, keys.end()) << key;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        values.push_back(CsvFields(lines[index]).at(static_cast<std::size_t>(column - keys.begin())));
    }
    return values;
}

TEST(CliSpan, RefusesOptionsThatDoNotGoWithIt) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const std::vector<Case> cases{
        {{"--span"}, "--span exige um arquivo ou mais"},
        {{"--span", "-"}, "não a entrada padrão"},
        {{"--span", "a.obs", "--scale", "utc"}, "não com --scale"},
        {{"--span", "a.obs", "--utc"}, "não com --utc"},
        {{"--span", "a.obs", "--add", "60"}, "não com --add"},
        {{"--span", "a.obs", "--out-scale", "utc"}, "não com --out-scale"},
        {{"--span", "a.obs", "--template", "x"}, "não com --template"},
        {{"--span", "a.obs", "--format", "pdf"}, "--format pdf e svg"},
        {{"--span", "a.obs", "--week", "2238", "--day", "0"}, "escolha um só modo"},
        {{"--margin", "60", "2022-11-27"}, "--margin exige --span"},
        {{"--span", "a.obs", "--fetch", "dir"}, "--fetch exige --products ou --best"},
        {{"--span", "a.obs", "--margin", "-1"}, "--margin vai de 0 a 604800 segundos"},
        {{"--span", "a.obs", "--margin", "604800.000000001"}, "--margin vai de 0 a 604800 segundos"},
        {{"--span", "a.obs", "--margin", "uma hora"}, "uma hora"},
    };
    for (const Case& c : cases) {
        FakeReader reader;
        reader.Files.emplace("a.obs", DayOfObservations());
        const CliRun run = RunSpan(reader, c.Arguments);
        EXPECT_EQ(run.ExitCode, cli::ExitRefused) << c.Arguments.front() << " " << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_TRUE(run.Out.empty()) << run.Out;
        EXPECT_TRUE(reader.Read.empty()) << c.Message;
    }
}

// Every operand is a file, read in order, whatever stands between them.
TEST(CliSpan, WritesARecordAFileInEachFormat) {
    FakeReader reader;
    FileSpan navigation;
    navigation.Kind = FileKind::Navigation;
    navigation.Version = "3.04";
    navigation.Scale = scales::TimeScale::Glonass;
    navigation.First = {{Week2238Day0, {3, 0, 0}, 0}, At(0, 0, 0, 18)};
    navigation.Last = {{Week2238Day0 + 1, {2, 45, 0}, 500'000'000}, At(0, 23, 45, 18, 500'000'000)};
    navigation.Epochs = 96;
    navigation.Satellites = 24;
    navigation.Notes = {"sem TIME OF LAST OBS", "outra nota"};
    reader.Files.emplace("ALGO00CAN_R_20223310000_01D_30S_MO.crx.gz", DayOfObservations());
    reader.Files.emplace("brdc,\"odd\".rnx", navigation);

    const CliRun text = RunSpan(reader, {"--span", "ALGO00CAN_R_20223310000_01D_30S_MO.crx.gz", "brdc,\"odd\".rnx"});
    EXPECT_EQ(text.ExitCode, cli::ExitSuccess) << text.Err;
    EXPECT_EQ(reader.Read, (std::vector<std::string>{"ALGO00CAN_R_20223310000_01D_30S_MO.crx.gz", "brdc,\"odd\".rnx"}));
    for (const std::string line : {
             "Arquivo:                ALGO00CAN_R_20223310000_01D_30S_MO.crx.gz",
             "Tipo:                   observação RINEX",
             "Compressão:             hatanaka 3.0, gzip",
             "Primeira época:         27/11/2022 00:00:00",
             "Última época GPS:       27/11/2022 23:59:30",
             "Intervalo (s):          30",
             "Épocas:                 2880",
             "Marcador:               ALGO",
             "Satélites:              -",
             "Dias GPS (semana/dia):  2238/0",
             // The navigation file: its own scale, and GPS time.
             "Tipo:                   navegação RINEX",
             "Escala de tempo:        glonass",
             "Última época:           28/11/2022 02:45:00.5",
             "Última época GPS:       27/11/2022 23:45:18.5",
             "Compressão:             -",
             "Satélites:              24",
             "Notas:                  sem TIME OF LAST OBS; outra nota",
         }) {
        EXPECT_NE(text.Out.find(line + "\n"), std::string::npos) << line << "\n" << text.Out;
    }
    EXPECT_NE(text.Out.find("\n\nArquivo:"), std::string::npos) << "a blank line between files";

    const CliRun json = RunSpan(reader, {"brdc,\"odd\".rnx", "--format", "json", "--span"});
    ASSERT_EQ(json.ExitCode, cli::ExitSuccess) << json.Err;
    const std::vector<std::string> lines = Lines(json.Out);
    ASSERT_EQ(lines.size(), 1U) << json.Out;
    const std::vector<std::pair<std::string, std::string>> expected{
        {"file", "\"brdc,\\\"odd\\\".rnx\""},
        {"kind", "\"navigation\""},
        {"compression", "null"},
        {"scale", "\"glonass\""},
        {"first_date", "\"2022-11-27\""},
        {"first_time", "\"03:00:00\""},
        {"last_time", "\"02:45:00.5\""},
        {"first_gps_time", "\"00:00:18\""},
        {"last_gps_date", "\"2022-11-27\""},
        {"interval_s", "null"},
        {"epochs", "96"},
        {"marker", "null"},
        {"satellites", "24"},
        {"margin_s", "null"},
        {"first_gps_week", "2238"},
        {"last_gps_day_of_week", "0"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(JsonValue(lines[0], key), value) << key;
    }

    const CliRun csv =
        RunSpan(reader, {"--span", "--format", "csv", "ALGO00CAN_R_20223310000_01D_30S_MO.crx.gz", "brdc,\"odd\".rnx"});
    ASSERT_EQ(csv.ExitCode, cli::ExitSuccess) << csv.Err;
    EXPECT_EQ(Lines(csv.Out).front(),
              "file,kind,version,compression,scale,first_date,first_time,last_date,last_time,first_gps_date,"
              "first_gps_time,last_gps_date,last_gps_time,interval_s,epochs,marker,satellites,margin_s,"
              "first_gps_week,first_gps_day_of_week,last_gps_week,last_gps_day_of_week,notes");
    EXPECT_NE(csv.Out.find("\n\"brdc,\"\"odd\"\".rnx\",navigation,"), std::string::npos) << csv.Out;
    EXPECT_EQ(Lines(csv.Out).at(1),
              "ALGO00CAN_R_20223310000_01D_30S_MO.crx.gz,observation,3.04,\"hatanaka 3.0, gzip\",gps,2022-11-27,"
              "00:00:00,2022-11-27,23:59:30,2022-11-27,00:00:00,2022-11-27,23:59:30,30,2880,ALGO,,,2238,0,2238,0,");
}

// The days that the span touches, widened by --margin on both sides: a
// fraction of a second before midnight is the day before.
TEST(CliSpan, MarginWidensTheDaysTouched) {
    struct Case {
        std::vector<std::string> Margin;
        std::string Days;
    };
    const std::vector<Case> cases{
        {{}, "2238/0"},
        {{"--margin", "0"}, "2238/0"},
        {{"--margin", "0.5"}, "2237/6 2238/0"},
        {{"--margin", "30"}, "2237/6 2238/0 2238/1"},
        {{"--margin=3600"}, "2237/6 2238/0 2238/1"},
        {{"--margin", "604800"},
         "2237/0 2237/1 2237/2 2237/3 2237/4 2237/5 2237/6 2238/0 2238/1 2238/2 2238/3 "
         "2238/4 2238/5 2238/6 2239/0"},
    };
    for (const Case& c : cases) {
        FakeReader reader;
        reader.Files.emplace("a.obs", DayOfObservations());
        std::vector<std::string> arguments{"--span", "a.obs"};
        arguments.insert(arguments.end(), c.Margin.begin(), c.Margin.end());
        const CliRun run = RunSpan(reader, arguments);
        EXPECT_EQ(run.ExitCode, cli::ExitSuccess) << run.Err;
        EXPECT_NE(run.Out.find("Dias GPS (semana/dia):  " + c.Days + "\n"), std::string::npos) << run.Out;
    }
}

// Each day that any widened span touches, once and in order, whatever the
// order of the files.
TEST(CliSpan, ProductsOfEachDayTouchedOnce) {
    FakeReader reader;
    FileSpan later = DayOfObservations();
    later.First = GpsEpoch(At(1, 0, 0, 0));
    later.Last = GpsEpoch(At(1, 12, 0, 0));
    reader.Files.emplace("later.obs", later);
    reader.Files.emplace("a.obs", DayOfObservations());

    const CliRun run =
        RunSpan(reader, {"--span", "later.obs", "a.obs", "--products", "--product", "final_orbit", "--format", "csv"});
    ASSERT_EQ(run.ExitCode, cli::ExitSuccess) << run.Err;
    EXPECT_EQ(CsvColumn(run.Out, "date"), (std::vector<std::string>{"2022-11-27", "2022-11-28"}));

    const CliRun widened = RunSpan(reader, {"--span", "later.obs", "a.obs", "--products", "--product", "final_orbit",
                                            "--format", "csv", "--margin", "43200"});
    ASSERT_EQ(widened.ExitCode, cli::ExitSuccess) << widened.Err;
    EXPECT_EQ(CsvColumn(widened.Out, "date"),
              (std::vector<std::string>{"2022-11-26", "2022-11-27", "2022-11-28", "2022-11-29"}));
}

// --best is for the end of each span, widened; with --fetch, the files of
// that listing are fetched.
TEST(CliSpan, BestOfTheLastEpochAndItsFetch) {
    FakeReader reader;
    FileSpan earlier = DayOfObservations();
    earlier.First = GpsEpoch(At(-7, 0, 0, 0));
    earlier.Last = GpsEpoch(At(-7, 23, 59, 30));
    reader.Files.emplace("a.obs", earlier);

    const CliRun run = RunSpan(reader, {"--best", "--span", "a.obs", "--margin", "3600", "--format", "csv"});
    ASSERT_EQ(run.ExitCode, cli::ExitSuccess) << run.Err;
    EXPECT_EQ(CsvColumn(run.Out, "date"), (std::vector<std::string>{"2022-11-21", "2022-11-21"}));
    EXPECT_EQ(CsvColumn(run.Out, "time"), (std::vector<std::string>{"00:59:30", "00:59:30"}));

    std::vector<std::string> fetched;
    Setting setting;
    setting.ReadSpan = reader.Function();
    setting.Fetch = [&fetched](std::span<const fetch::WantedFile> files, const fetch::FetchSettings&,
                               fetch::FetchObserver& observer) -> std::optional<std::string> {
        for (std::size_t index = 0; index < files.size(); ++index) {
            fetched.push_back(files[index].Name);
            fetch::FileResult result;
            result.Index = index;
            result.Result = fetch::Outcome::Present;
            observer.Finished(result);
        }
        return std::nullopt;
    };
    const CliRun fetch = RunIn({"--best", "--span", "a.obs", "--fetch", "produtos", "--margin", "3600"}, setting);
    EXPECT_EQ(fetch.ExitCode, cli::ExitSuccess) << fetch.Err;
    ASSERT_FALSE(fetched.empty());
    for (const std::string& name : fetched) {
        EXPECT_NE(name.find("22371"), std::string::npos) << name << ": the files of 2022-11-21, week 2237 day 1";
    }
}

// A refused file is said with its line, among the others' records, which
// are still written; a file that cannot be read is a fault of the machine.
TEST(CliSpan, RefusedFilesAndExitCodes) {
    struct Case {
        SpanRefusal Refusal;
        std::string Message;
        int ExitCode;
    };
    const std::vector<Case> cases{
        {{"época fora de ordem", 12, false}, "orbivane-cli: b.obs: linha 12: época fora de ordem\n", cli::ExitRefused},
        {{"não é um arquivo RINEX, SP3 nem de relógio", 0, false},
         "orbivane-cli: b.obs: não é um arquivo RINEX, SP3 nem de relógio\n",
         cli::ExitRefused},
        {{"não foi possível abrir: Permissão negada", 0, true},
         "orbivane-cli: b.obs: não foi possível abrir: Permissão negada\n",
         cli::ExitFailure},
    };
    for (const Case& c : cases) {
        FakeReader reader;
        reader.Files.emplace("a.obs", DayOfObservations());
        reader.Files.emplace("b.obs", c.Refusal);
        const CliRun run = RunSpan(reader, {"--span", "b.obs", "a.obs", "--format", "csv"});
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Message;
        EXPECT_EQ(run.Err, c.Message);
        EXPECT_EQ(CsvColumn(run.Out, "file"), std::vector<std::string>{"a.obs"});
    }

    FakeReader reader;
    reader.Files.emplace("a.obs", DayOfObservations());
    Setting setting;
    setting.FormatsModule = "/nonexistent/orbivane-formats.so";
    const CliRun missing = RunIn({"--span", "a.obs"}, setting);
    EXPECT_EQ(missing.ExitCode, cli::ExitFailure);
    EXPECT_NE(missing.Err.find("não foi possível carregar o módulo de leitura de arquivos /nonexistent/"),
              std::string::npos)
        << missing.Err;
}

}  // namespace
}  // namespace orbivane
