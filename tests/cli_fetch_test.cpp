#include "fetch/Netrc.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orbivane {
namespace {

using namespace testing_support;
using fetch::Outcome;

// 2024-03-10 14:00:00 UTC: the rapid products of that Sunday are not out
// yet, its ultra-rapid issue of 06 h is.
constexpr std::int64_t SundayAfternoonUnix = 1710079200;
constexpr std::int64_t GpsEpochUnix = 315964800;
constexpr std::int64_t SecondsPerDay = 86400;
constexpr std::int64_t SecondsPerHour = 3600;

// What the fake fetch was given, and what it answers: for each file, by
// name, an outcome (fetched by default), in the order answers lists, the
// files it does not name after them.
struct FakeFetch {
    std::vector<fetch::WantedFile> Files;
    fetch::FetchSettings Settings;
    bool Called = false;
    std::map<std::string, Outcome> Outcomes;
    std::vector<std::string> SettleFirst;  // names settled before the others
    std::optional<std::string> Fault;
    bool Progress = false;

    cli::FetchFunction Function() {
        return [this](std::span<const fetch::WantedFile> files, const fetch::FetchSettings& settings,
                      fetch::FetchObserver& observer) -> std::optional<std::string> {
            Called = true;
            Files.assign(files.begin(), files.end());
            Settings = settings;
            if (Fault) {
                return Fault;
            }
            std::vector<std::size_t> order;
            for (const std::string& name : SettleFirst) {
                for (std::size_t index = 0; index < files.size(); ++index) {
                    if (files[index].Name == name) {
                        order.push_back(index);
                    }
                }
            }
            for (std::size_t index = 0; index < files.size(); ++index) {
                if (std::ranges::find(order, index) == order.end()) {
                    order.push_back(index);
                }
            }
            std::size_t done = 0;
            for (const std::size_t index : order) {
                const fetch::WantedFile& file = files[index];
                if (Progress) {
                    observer.Progressed({done, files.size(), 1234567 * (done + 1), 1.25e6, file.Name});
                }
                const auto found = Outcomes.find(file.Name);
                const Outcome outcome = found == Outcomes.end() ? Outcome::Fetched : found->second;
                fetch::FileResult result;
                result.Index = index;
                result.Result = outcome;
                result.Path = settings.Directory + "/" + file.Folder + "/" + file.Name;
                if (outcome == Outcome::Fetched) {
                    result.Archive = settings.Archives.front().Name;
                    result.Bytes = 1000 + index;
                } else if (outcome == Outcome::Present) {
                    result.Bytes = 2000;
                } else if (outcome == Outcome::Failed) {
                    result.Reason = "bkg: a conexão caiu, \"reset\"";
                } else {
                    result.Reason = "nenhum centro de dados tem o arquivo";
                }
                observer.Finished(result);
                ++done;
            }
            return std::nullopt;
        };
    }
};

CliRun RunFetching(const std::vector<std::string>& arguments, FakeFetch& fake, Setting setting = {}) {
    setting.Fetch = fake.Function();
    return RunIn(arguments, setting);
}

std::vector<std::string> PathsOf(const FakeFetch& fake) {
    std::vector<std::string> paths;
    for (const fetch::WantedFile& file : fake.Files) {
        paths.push_back(file.Folder + "/" + file.Name);
    }
    return paths;
}

// ---------------------------------------------------------------------------
// The options.

TEST(CliFetch, RefusesOptionsThatDoNotGoTogether) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Message;
    } cases[] = {
        {{"--fetch", "d", "2024-03-10"}, "--fetch exige --products ou --best"},
        {{"--fetch", "d", "--template", "%W", "2024-03-10"}, "--fetch exige --products ou --best"},
        {{"--products", "all-names", "--fetch", "d", "2024-03-10"}, "não vai com --products all-names"},
        {{"--products", "--fetch", "", "2024-03-10"}, "--fetch exige uma pasta"},
        {{"--month", "2024-03", "--format", "pdf", "--products", "--fetch", "d"}, "nem --fetch"},
        {{"--products", "--uncompress", "2024-03-10"}, "--uncompress exige --fetch"},
        {{"--best", "--quiet", "2024-03-10"}, "--quiet exige --fetch"},
        {{"--best", "--jobs", "4", "2024-03-10"}, "--jobs exige --fetch"},
        {{"--best", "--fetch", "d", "--jobs", "0", "2024-03-10"}, "--jobs aceita de 1 a 16: 0"},
        {{"--best", "--fetch", "d", "--jobs", "17", "2024-03-10"}, "--jobs aceita de 1 a 16: 17"},
        {{"--best", "--fetch", "d", "--jobs", "+4", "2024-03-10"}, "--jobs aceita de 1 a 16"},
        {{"--product", "final_orbit", "2024-03-10"}, "--product exige --products ou --best"},
        {{"--products", "--product", "final_orbit,orbita", "2024-03-10"},
         "produto desconhecido em --product (use final_orbit, rapid_orbit, ultra_rapid_orbit, final_clock, "
         "final_clock_5min, rapid_clock, final_erp, rapid_erp ou ultra_rapid_erp): orbita"},
        {{"--products", "--product", "final_orbit,", "2024-03-10"}, "produto desconhecido em --product"},
        {{"--products", "--archive", "bkg,nasa", "2024-03-10"}, "centro de dados desconhecido em --archive"},
        {{"--products", "--archive", "bkg,,ign", "2024-03-10"}, "nome vazio na lista de --archive"},
        {{"--products", "--archive", "bkg,bkg", "2024-03-10"}, "repetido em --archive: bkg"},
        {{"--products", "--archive", "https://", "2024-03-10"}, "raiz de espelho inválida"},
        {{"--products", "--archive", "ftp:///x", "2024-03-10"}, "raiz de espelho inválida"},
        {{"--products", "--archive", "http://a b/", "2024-03-10"}, "raiz de espelho inválida"},
        {{"--archive", "bkg", "2024-03-10"}, "--archive exige --products ou --best"},
    };
    for (const auto& [arguments, message] : cases) {
        FakeFetch fake;
        const CliRun run = RunFetching(arguments, fake);
        EXPECT_EQ(run.ExitCode, 2) << arguments.front() << ' ' << run.Err;
        EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fake.Called);
    }
}

// Without --fetch, --product filters the listings and --archive's first
// archive gives the url column.
TEST(CliFetch, ProductAndArchiveListsFilterAndAddressTheListings) {
    const CliRun products = RunIn({"--products", "--product", "rapid_clock,final_orbit", "--archive",
                                   "http://127.0.0.1:8080/mirror,bkg", "--format", "csv", "2024-03-10"});
    ASSERT_EQ(products.ExitCode, 0) << products.Err;
    const std::vector<std::string> lines = Lines(products.Out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find(",final_orbit,"), std::string::npos);
    EXPECT_TRUE(lines[1].ends_with(",http://127.0.0.1:8080/mirror/2305/IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz"));
    EXPECT_NE(lines[2].find(",rapid_clock,"), std::string::npos);

    Setting afternoon;
    afternoon.UnixTime = SundayAfternoonUnix;
    const CliRun best = RunIn({"--best", "--product", "final_orbit,final_clock", "2024-02-01"}, afternoon);
    ASSERT_EQ(best.ExitCode, 0) << best.Err;
    EXPECT_EQ(Lines(best.Out).size(), 3u) << best.Out;
    const CliRun none = RunIn({"--best", "--product", "rapid_orbit", "--format", "json", "2024-02-01"}, afternoon);
    EXPECT_EQ(none.Out, "");
}

// ---------------------------------------------------------------------------
// The wanted files.

// Each file once, in the listing's order: the weekly ERP of the week of
// 2024-03-09 once, that of the next week from its Sunday; the Sunday's
// ultra-rapid issues in the week before, starting the day before.
TEST(CliFetch, TheFilesOfAProductsRange) {
    FakeFetch fake;
    const CliRun run = RunFetching({"--products", "--from", "2024-03-08", "--to", "2024-03-10", "--product",
                                    "final_erp,final_orbit,ultra_rapid_orbit", "--fetch", "produtos"},
                                   fake);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<std::string> paths = PathsOf(fake);
    ASSERT_EQ(paths.size(), 3u * 5 + 2) << run.Out;
    EXPECT_EQ(paths[0], "2304/IGS0OPSFIN_20240680000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(paths[1], "2304/IGS0OPSULT_20240670000_02D_15M_ORB.SP3.gz");
    EXPECT_EQ(paths[5], "2304/IGS0OPSFIN_20240630000_07D_01D_ERP.ERP.gz");
    EXPECT_EQ(paths[6], "2304/IGS0OPSFIN_20240690000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(paths[11], "2305/IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(paths[12], "2304/IGS0OPSULT_20240690000_02D_15M_ORB.SP3.gz");
    EXPECT_EQ(paths[16], "2305/IGS0OPSFIN_20240700000_07D_01D_ERP.ERP.gz");

    const std::int64_t sunday = 16135 * SecondsPerDay;  // 2024-03-10
    EXPECT_EQ(fake.Files[11].Product, "final_orbit");
    EXPECT_EQ(fake.Files[11].Kind, fetch::Content::Orbit);
    EXPECT_EQ(fake.Files[11].FirstEpoch, sunday);
    EXPECT_EQ(fake.Files[15].FirstEpoch, sunday - SecondsPerDay + 18 * SecondsPerHour);
    EXPECT_EQ(fake.Files[16].Kind, fetch::Content::EarthRotation);
    EXPECT_EQ(fake.Files[16].FirstEpoch, sunday);
    EXPECT_EQ(fake.Files[5].FirstEpoch, sunday - 7 * SecondsPerDay);
    // 13 days after the week's end, and 3 h after the issue.
    EXPECT_EQ(fake.Files[16].UsualPublication, sunday + 20 * SecondsPerDay);
    EXPECT_EQ(fake.Files[15].UsualPublication, sunday + 21 * SecondsPerHour);

    EXPECT_EQ(fake.Settings.Directory, "produtos");
    EXPECT_EQ(fake.Settings.Jobs, 4u);
    EXPECT_FALSE(fake.Settings.Uncompress);
    EXPECT_EQ(fake.Settings.Present, OrdinaryUnixTime - GpsEpochUnix);
    ASSERT_EQ(fake.Settings.Archives.size(), 3u);
    EXPECT_EQ(fake.Settings.Archives[0].Name, "bkg");
    EXPECT_EQ(fake.Settings.Archives[1].Name, "ign");
    EXPECT_EQ(fake.Settings.Archives[2].Name, "esa");
}

// Short names imply their start: the day's 00:00, the issue less 24 h, the
// week's Sunday; a clock file holds a clock.
TEST(CliFetch, TheFilesOfShortNames) {
    FakeFetch fake;
    const CliRun run = RunFetching({"--products", "2010-03-10", "--product", "final_clock,final_erp,ultra_rapid_orbit",
                                    "--fetch=d", "--jobs=16", "--uncompress"},
                                   fake);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(PathsOf(fake),
              (std::vector<std::string>{"1574/igu15743_00.sp3.Z", "1574/igu15743_06.sp3.Z", "1574/igu15743_12.sp3.Z",
                                        "1574/igu15743_18.sp3.Z", "1574/igs15743.clk_30s.Z", "1574/igs15747.erp.Z"}));
    const std::int64_t wednesday = 11021 * SecondsPerDay;
    EXPECT_EQ(fake.Files[3].FirstEpoch, wednesday - SecondsPerDay + 18 * SecondsPerHour);
    EXPECT_EQ(fake.Files[4].Kind, fetch::Content::Clock);
    EXPECT_EQ(fake.Files[4].FirstEpoch, wednesday);
    EXPECT_EQ(fake.Files[5].FirstEpoch, wednesday - 3 * SecondsPerDay);
    EXPECT_EQ(fake.Settings.Jobs, 16u);
    EXPECT_TRUE(fake.Settings.Uncompress);
}

// The best files: the final orbit and 30 s clock of a day long past; of
// the present's Sunday, the ultra-rapid orbit alone, which is its own
// clock, asked for once; two instants that share a file ask for it once.
TEST(CliFetch, TheFilesOfBest) {
    Setting afternoon;
    afternoon.UnixTime = SundayAfternoonUnix;
    FakeFetch past;
    const CliRun finals = RunFetching({"--best", "2024-02-01", "12:00:00", "--fetch", "d"}, past, afternoon);
    ASSERT_EQ(finals.ExitCode, 0) << finals.Err;
    EXPECT_EQ(PathsOf(past), (std::vector<std::string>{"2299/IGS0OPSFIN_20240320000_01D_15M_ORB.SP3.gz",
                                                       "2299/IGS0OPSFIN_20240320000_01D_30S_CLK.CLK.gz"}));
    EXPECT_EQ(past.Settings.Present, SundayAfternoonUnix - GpsEpochUnix);

    FakeFetch recent;
    const CliRun ultra = RunFetching({"--best", "--format", "csv", "-", "--fetch", "d"}, recent,
                                     {"2024-03-10 12:00:00\n2024-03-10 12:30:00\n", SundayAfternoonUnix});
    ASSERT_EQ(ultra.ExitCode, 0) << ultra.Err;
    ASSERT_EQ(PathsOf(recent), (std::vector<std::string>{"2304/IGS0OPSULT_20240690600_02D_15M_ORB.SP3.gz"}));
    EXPECT_EQ(recent.Files[0].FirstEpoch, 16134 * SecondsPerDay + 6 * SecondsPerHour);
    EXPECT_EQ(Lines(ultra.Out).size(), 2u);

    // An instant that no published file covers yet: said, nothing asked
    // for it, and not everything brought.
    FakeFetch future;
    const CliRun ahead = RunFetching({"--best", "2024-03-12", "--fetch", "d"}, future, afternoon);
    EXPECT_EQ(ahead.ExitCode, 3);
    EXPECT_NE(ahead.Err.find("2024-03-12"), std::string::npos);
    EXPECT_FALSE(future.Called);
}

// ---------------------------------------------------------------------------
// The archives and the netrc.

class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& text) {
        char name[] = "/tmp/orbivane-netrc-XXXXXX";
        const int descriptor = mkstemp(name);
        path_ = name;
        std::FILE* file = fdopen(descriptor, "w");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    ~TemporaryFile() { std::remove(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(CliFetch, TheNetrcEntryOfAHost) {
    const struct {
        const char* Text;
        bool Named;
    } cases[] = {
        {"machine urs.earthdata.nasa.gov login u password p\n", true},
        {"machine a.example login x password y\n\nmachine\turs.earthdata.nasa.gov\n  login u\n  password p", true},
        {"machine \"urs.earthdata.nasa.gov\" login u password \"a b\"\n", true},
        {"# machine urs.earthdata.nasa.gov login u password p\n", false},
        {"default login u password p\n", false},
        {"machine urs.earthdata.nasa.gov.example.org login u\n", false},
        {"login machine password urs.earthdata.nasa.gov\n", false},
        {"macdef init\nmachine urs.earthdata.nasa.gov\n\nmachine other login u\n", false},
        {"macdef init\ncd /\n\nmachine urs.earthdata.nasa.gov login u password p\n", true},
        {"", false},
    };
    for (const auto& [text, named] : cases) {
        EXPECT_EQ(fetch::NetrcNamesMachine(text, fetch::EarthdataLoginHost), named) << text;
    }
    EXPECT_EQ(fetch::NetrcPath("/etc/n", "/home/u"), "/etc/n");
    EXPECT_EQ(fetch::NetrcPath("", "/home/u"), "/home/u/.netrc");
    EXPECT_EQ(fetch::NetrcPath(nullptr, nullptr), "");
}

// CDDIS comes last, and only with an Earthdata login; --archive's list is
// tried in its order, a user's root ending in "/" with the mirrors'
// checksum list.
TEST(CliFetch, TheArchivesTried) {
    const TemporaryFile login("machine urs.earthdata.nasa.gov login u password p\n");
    Setting withLogin;
    withLogin.NetrcPath = login.Path();
    FakeFetch fake;
    ASSERT_EQ(
        RunFetching({"--products", "2024-03-01", "--product", "final_orbit", "--fetch", "d"}, fake, withLogin).ExitCode,
        0);
    std::vector<std::string> names;
    for (const fetch::Archive& archive : fake.Settings.Archives) {
        names.push_back(archive.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bkg", "ign", "esa", "cddis"}));
    EXPECT_EQ(fake.Settings.NetrcPath, login.Path());
    EXPECT_EQ(fake.Settings.Archives[3].Root, "https://cddis.nasa.gov/archive/gnss/products/");
    EXPECT_EQ(fake.Settings.Archives[3].ChecksumList, "SHA512SUMS");

    FakeFetch mirrored;
    ASSERT_EQ(RunFetching({"--products", "2024-03-01", "--product", "final_orbit", "--archive",
                           "ftp://127.0.0.1:2121/igs,esa", "--fetch", "d"},
                          mirrored)
                  .ExitCode,
              0);
    ASSERT_EQ(mirrored.Settings.Archives.size(), 2u);
    EXPECT_EQ(mirrored.Settings.Archives[0].Root, "ftp://127.0.0.1:2121/igs/");
    EXPECT_EQ(mirrored.Settings.Archives[0].Name, "ftp://127.0.0.1:2121/igs/");
    EXPECT_EQ(mirrored.Settings.Archives[0].ChecksumList, "SHA512SUMS");
    EXPECT_EQ(mirrored.Settings.Archives[1].Root, "ftp://gssc.esa.int/gnss/products/");
}

// ---------------------------------------------------------------------------
// The records and the exit codes.

// Settled out of order, written in the listing's order; the reason of a
// file not yet published with when it usually is.
TEST(CliFetch, RecordsInTheListingsOrderAndTheExitCodes) {
    FakeFetch fake;
    fake.SettleFirst = {"IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz"};
    fake.Outcomes = {{"IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz", Outcome::NotYetPublished},
                     {"IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz", Outcome::Present}};
    const CliRun text =
        RunFetching({"--products", "2024-03-10", "--product", "rapid_orbit,final_orbit", "--fetch", "p"}, fake);
    EXPECT_EQ(text.ExitCode, 3);
    EXPECT_EQ(text.Err, "");
    EXPECT_EQ(text.Out,
              "presente  Órbita final  2305/IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz  "
              "p/2305/IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz  2000 bytes\n"
              "ainda não publicado  Órbita rápida  2305/IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz  "
              "p/2305/IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz  motivo: nenhum centro de dados tem o arquivo; "
              "publicado em geral a partir de 2024-03-11T17:00:00Z\n");

    const struct {
        std::map<std::string, Outcome> Outcomes;
        int ExitCode;
    } codes[] = {
        {{}, 0},
        {{{"igu22380_06.sp3.Z", Outcome::Present}}, 0},
        {{{"igu22380_06.sp3.Z", Outcome::NotFound}}, 3},
        {{{"igu22380_06.sp3.Z", Outcome::NotFound}, {"igu22380_12.sp3.Z", Outcome::Failed}}, 1},
    };
    for (const auto& [outcomes, exitCode] : codes) {
        FakeFetch run;
        run.Outcomes = outcomes;
        EXPECT_EQ(
            RunFetching({"--products", "2022-11-27", "--product", "ultra_rapid_orbit", "--fetch", "d"}, run).ExitCode,
            exitCode);
    }
}

// Paths and reasons are any text: escaped as JSON and CSV ask.
TEST(CliFetch, RecordsForScripts) {
    FakeFetch fake;
    fake.Outcomes = {{"IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz", Outcome::Failed}};
    const CliRun json = RunFetching(
        {"--products", "2024-03-10", "--product", "rapid_orbit,final_erp", "--format", "json", "--fetch", "a,\"b"},
        fake);
    EXPECT_EQ(json.ExitCode, 1);
    EXPECT_EQ(json.Out,
              R"({"date":"2024-03-10","product":"rapid_orbit","issue_hour":null,"week_folder":"2305/",)"
              R"("file_name":"IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz",)"
              R"("path":"a,\"b/2305/IGS0OPSRAP_20240700000_01D_15M_ORB.SP3.gz","archive":null,"outcome":"failed",)"
              R"("bytes":null,"usually_published":"2024-03-11T17:00:00Z",)"
              R"("reason":"bkg: a conexão caiu, \"reset\"","uncompressed_path":null})"
              "\n"
              R"({"date":"2024-03-10","product":"final_erp","issue_hour":null,"week_folder":"2305/",)"
              R"("file_name":"IGS0OPSFIN_20240700000_07D_01D_ERP.ERP.gz",)"
              R"("path":"a,\"b/2305/IGS0OPSFIN_20240700000_07D_01D_ERP.ERP.gz","archive":"bkg","outcome":"fetched",)"
              R"("bytes":1001,"usually_published":"2024-03-30T00:00:00Z","reason":null,"uncompressed_path":null})"
              "\n");

    FakeFetch again;
    again.Outcomes = fake.Outcomes;
    const CliRun csv = RunFetching(
        {"--products", "2022-11-27", "--product", "ultra_rapid_erp", "--format", "csv", "--fetch", "a,\"b"}, again);
    const std::vector<std::string> lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "date,product,issue_hour,week_folder,file_name,path,archive,outcome,bytes,usually_published,reason,"
              "uncompressed_path");
    EXPECT_EQ(lines[4],
              "2022-11-27,ultra_rapid_erp,18,2238/,igu22380_18.erp.Z,\"a,\"\"b/2238/igu22380_18.erp.Z\",bkg,fetched,"
              "1003,2022-11-27T21:00:00Z,,");
}

// The module that fetches is loaded only to fetch: a run that fetches
// nothing loads none; one that cannot be loaded is a fault of the machine,
// said in one sentence. A run that cannot start says why.
TEST(CliFetch, TheModuleAndTheRunThatCannotStart) {
    Setting missing;
    missing.FetchModule = "/nonexistent/orbivane-fetch.so";
    const CliRun none = RunIn({"--products", "1990-01-01", "--fetch", "d"}, missing);
    EXPECT_EQ(none.ExitCode, 0) << none.Err;
    EXPECT_EQ(none.Out, "");

    const CliRun unloaded = RunIn({"--products", "2024-03-10", "--fetch", "d"}, missing);
    EXPECT_EQ(unloaded.ExitCode, 1);
    ASSERT_EQ(Lines(unloaded.Err).size(), 1u) << unloaded.Err;
    EXPECT_TRUE(unloaded.Err.starts_with(
        "orbivane-cli: não foi possível carregar o módulo de download /nonexistent/orbivane-fetch.so: "));

    FakeFetch fake;
    fake.Fault = "não foi possível criar a pasta d: Permissão negada";
    const CliRun fault = RunFetching({"--products", "2024-03-01", "--fetch", "d"}, fake);
    EXPECT_EQ(fault.ExitCode, 1);
    EXPECT_EQ(fault.Err, "orbivane-cli: não foi possível criar a pasta d: Permissão negada\n");
}

// After a failure with cddis and no Earthdata login, how to write one.
TEST(CliFetch, SaysHowToWriteAnEarthdataLogin) {
    FakeFetch fake;
    fake.Outcomes = {{"IGS0OPSFIN_20240610000_01D_15M_ORB.SP3.gz", Outcome::Failed}};
    const CliRun run = RunFetching(
        {"--products", "2024-03-01", "--product", "final_orbit", "--archive", "cddis", "--fetch", "d"}, fake);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("\"machine urs.earthdata.nasa.gov login USUÁRIO password SENHA\""), std::string::npos)
        << run.Err;
    EXPECT_EQ(Lines(run.Err).size(), 1u);

    FakeFetch fine;
    EXPECT_EQ(RunFetching(
                  {"--products", "2024-03-01", "--product", "final_orbit", "--archive", "cddis", "--fetch", "d"}, fine)
                  .Err,
              "");
}

// On a terminal, one line redrawn in place and cleared before each record
// and at the end; nothing with --quiet or off a terminal.
TEST(CliFetch, ProgressOnlyOnATerminal) {
    const std::vector<std::string> arguments{"--products", "2024-03-01", "--product", "final_orbit,final_clock",
                                             "--fetch",    "d"};
    Setting terminal;
    terminal.ErrorIsTerminal = true;
    FakeFetch fake;
    fake.Progress = true;
    const CliRun shown = RunFetching(arguments, fake, terminal);
    EXPECT_EQ(shown.ExitCode, 0);
    const std::string first = "0/2 arquivos, 1,2 MB, 1,2 MB/s: IGS0OPSFIN_20240610000_01D_15M_ORB.SP3.gz";
    const std::string second = "1/2 arquivos, 2,5 MB, 1,2 MB/s: IGS0OPSFIN_20240610000_01D_30S_CLK.CLK.gz";
    EXPECT_EQ(shown.Err, "\r" + first + "\r" + std::string(first.size(), ' ') + "\r" + "\r" + second + "\r" +
                             std::string(second.size(), ' ') + "\r");
    EXPECT_EQ(Lines(shown.Out).size(), 2u);

    for (const bool quiet : {true, false}) {
        Setting setting;
        setting.ErrorIsTerminal = quiet;
        std::vector<std::string> quietArguments = arguments;
        if (quiet) {
            quietArguments.emplace_back("--quiet");
        }
        FakeFetch silent;
        silent.Progress = true;
        EXPECT_EQ(RunFetching(quietArguments, silent, setting).Err, "");
    }
}

}  // namespace
}  // namespace orbivane
