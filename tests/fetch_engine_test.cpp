/*
 * Runs FetchFiles against real HTTP, HTTPS and FTP servers on 127.0.0.1. Each server is a Python
 * process that serves its own copy of a small product tree, misbehaves on chosen paths as a JSON
 * table tells it, and logs its requests. A test starts its servers with Serve, puts their
 * addresses into Settings, and judges a run by three things: the results that Recorder collects,
 * the files on disk and the servers' logs. The tree is made once for the suite and only copied
 * after that, while each test has its own working folder. python3 must be on PATH.
 */
#include "fetch/FetchFiles.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orbivane::fetch {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Set by the build. The folder holds archive_server.py and is also where RunPython's code imports
// its modules from.
const fs::path Fixtures = ORBIVANE_FETCH_FIXTURES;
// Generous: a loaded machine may take seconds to start a Python process.
constexpr auto StartDeadline = std::chrono::seconds(30);

// The archives' files: the products of 2024-03-10, GPS week 2305.
constexpr const char* Week = "2305";
// An orbit of about 200 kB, for transfers cut half-way and a full disk.
constexpr const char* BigOrbitName = "COD0OPSFIN_20240700000_01D_05M_ORB.SP3.gz";
// Must stay above the 100000 bytes at which the reset test cuts the transfer, and above the 64 KiB
// of the full-disk test.
constexpr std::uint64_t BigOrbitBytes = 200000;
// 2305 weeks of 604800 seconds, so it agrees with Week.
constexpr std::int64_t March10 = 1394064000;  // 2024-03-10 00:00:00 GPS time
constexpr std::int64_t Day = 86400;

// The final orbit of 2024-03-10 and the days after it; the archives hold
// those of the first week.
constexpr int DaysInTheArchives = 7;
// The last 0 of the literal is the first digit of the day of year, so day must stay within 0 to
// 29. Day 20 gives "20240900000"; day 30 would give a day of year of four digits.
std::string OrbitName(int day = 0) {
    return "IGS0OPSFIN_20240" + std::to_string(70 + day) + "0000_01D_15M_ORB.SP3.gz";  // day of year 070 to 099
}
// The last value is 13 days after the orbit's first epoch. For day 20, which is 30 March, that is
// 12 April, the date that the "not yet published" case looks for in its reason.
WantedFile Orbit(int day = 0) {
    return {"final_orbit", Week, OrbitName(day), Content::Orbit, March10 + day * Day, March10 + (day + 13) * Day};
}
WantedFile BigOrbit() {
    return {"final_orbit", Week, BigOrbitName, Content::Orbit, March10, March10 + 13 * Day};
}

// A missing file reads as empty. WaitForFile and Requests count on that, since they may look
// before the server has written anything.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Starts a program found on PATH; returns its process, or 0 when it
// cannot be started.
pid_t Spawn(std::vector<std::string> arguments) {
    // The pointers refer to the strings of arguments, which is taken by value and so lives,
    // unchanged, until the program has been started.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Runs a program to its end; returns its exit status.
int RunProgram(std::vector<std::string> arguments) {
    const pid_t pid = Spawn(std::move(arguments));
    int status = 0;
    // -1 stands for a program that did not start or was ended by a signal, so 0 is returned only
    // after a normal, successful exit.
    if (pid == 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunPython(const std::string& code, std::vector<std::string> arguments) {
    // Puts the interpreter's own arguments in front. Python sets sys.argv[0] to "-c", so the first
    // of the caller's arguments is sys.argv[1]. The code may use sys without importing it.
    arguments.insert(arguments.begin(),
                     {"python3", "-c", "import sys; sys.path.insert(0, '" + Fixtures.string() + "'); " + code});
    return RunProgram(std::move(arguments));
}

// One request as archive_server.py logs it.
struct Request {
    // "archive" or "login" in the tests: one process can serve both, and they share one log.
    std::string Server;
    std::string Method;
    std::string Path;
    std::string Range;  // empty when none was asked
    bool Authorization = false;
    bool Cookie = false;
};

// The value of a key in one of the server's log lines (json.dumps of a
// flat object of strings, booleans and nulls).
std::string JsonValue(const std::string& line, const std::string& key) {
    // Relies on the space that json.dumps puts after the colon. A key that is not in the line
    // gives an empty string.
    const std::string opening = "\"" + key + "\": ";
    const std::size_t at = line.find(opening);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = at + opening.size();
    // A string ends at the next quotation mark. Escapes are not decoded, so a value holding an
    // escaped quote would be cut there.
    if (line[start] == '"') {
        return line.substr(start + 1, line.find('"', start + 1) - start - 1);
    }
    // Bare values end at a comma or the closing brace: for "range": null the result is the text
    // null, which Requests turns into an empty Range.
    return line.substr(start, line.find_first_of(",}", start) - start);
}

struct ServerOptions {
    // Maps a path to a list of faults, as FaultsOf writes it. With ["503:1"] the first request is
    // refused and the next one is served.
    std::string Faults = "{}";  // archive_server.py's --faults, as JSON
    bool Ftp = false;
    std::optional<std::pair<fs::path, fs::path>> Tls;          // certificate, key
    std::optional<std::pair<std::string, std::string>> Login;  // user, password
};

// archive_server.py on 127.0.0.1, for as long as this object lives.
class ArchiveServer {
public:
    // Returns once the server has written its port, so a test may fetch at once. On a failed start
    // Url stays empty, and Serve reports it.
    ArchiveServer(const fs::path& root, const fs::path& work, const ServerOptions& options) : work_(work) {
        fs::create_directories(work);
        // Written before the process starts, as its path is one of the arguments.
        WriteFile(work / "faults.json", options.Faults);
        std::vector<std::string> arguments = {"python3",     (Fixtures / "archive_server.py").string(),
                                              "--root",      root.string(),
                                              "--port-file", (work / "port").string(),
                                              "--log",       (work / "requests.log").string(),
                                              "--faults",    (work / "faults.json").string()};
        if (options.Ftp) {
            arguments.emplace_back("--ftp");
        }
        if (options.Tls) {
            arguments.insert(arguments.end(), {"--tls", options.Tls->first.string(), options.Tls->second.string()});
        }
        if (options.Login) {
            arguments.insert(arguments.end(), {"--login-port-file", (work / "login-port").string(), "--netrc-user",
                                               options.Login->first, "--netrc-password", options.Login->second});
        }
        pid_ = Spawn(std::move(arguments));
        if (pid_ == 0) {
            return;
        }
        const std::string port = WaitForFile(work / "port");
        // The port's text is not needed here; the wait keeps a fetch from being sent to the login
        // server before it has a port.
        if (options.Login) {
            WaitForFile(work / "login-port");
        }
        const std::string scheme = options.Ftp ? "ftp" : options.Tls ? "https" : "http";
        if (!port.empty()) {
            // Ends in a slash, so that a week's folder and a file name can be added to it
            // directly.
            Url = scheme + "://127.0.0.1:" + port + "/";
        }
    }

    // The object owns its process: a copy would signal and reap it a second time.
    ArchiveServer(const ArchiveServer&) = delete;
    ArchiveServer& operator=(const ArchiveServer&) = delete;

    ~ArchiveServer() {
        // pid_ is 0 when nothing was started or WaitForFile has already reaped the process.
        // Otherwise the wait after the signal leaves no zombie.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    std::vector<Request> Requests() const {
        std::vector<Request> requests;
        // The log is read afresh on each call, so a test can poll it while the server is running.
        std::istringstream lines(ReadFile(work_ / "requests.log"));
        for (std::string line; std::getline(lines, line);) {
            const std::string range = JsonValue(line, "range");
            requests.push_back({JsonValue(line, "server"), JsonValue(line, "method"), JsonValue(line, "path"),
                                range == "null" ? "" : range, JsonValue(line, "authorization") == "true",
                                JsonValue(line, "cookie") == "true"});
        }
        return requests;
    }

    std::vector<Request> RequestsOf(const std::string& name) const {
        std::vector<Request> requests = Requests();
        // Keeps exact matches of "/2305/NAME", so that requests for a checksum list or to the
        // login server do not disturb the counts.
        std::erase_if(requests,
                      [&](const Request& request) { return request.Path != "/" + std::string(Week) + "/" + name; });
        return requests;
    }

    std::string Url;  // empty when the server did not start

private:
    // The file's text once the server wrote it whole; empty when the
    // server ended or the deadline passed first.
    std::string WaitForFile(const fs::path& path) {
        const Clock::time_point deadline = Clock::now() + StartDeadline;
        while (Clock::now() < deadline) {
            const std::string text = ReadFile(path);
            if (!text.empty()) {
                // The first line without its line break, or the whole text when there is none.
                return text.substr(0, text.find('\n'));
            }
            // Notices a server that died early instead of sitting out the whole 30 seconds. The
            // process is reaped by this call, so pid_ is cleared to keep the destructor from
            // signalling a number that may belong to another process by then.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

    fs::path work_;
    pid_t pid_ = 0;
};

class Recorder : public FetchObserver {
public:
    // Results are kept in the order in which files finish, which need not be the order asked for;
    // Fetch sorts them by Index.
    void Finished(const FileResult& result) override { Results.push_back(result); }
    void Progressed(const Progress& /*progress*/) override {}
    std::vector<FileResult> Results;
};

class FetchEngineTest : public testing::Test {
protected:
    // The archives' tree, made once: every archive serves a copy of it.
    static void SetUpTestSuite() {
        // The process number keeps test programs that run at the same time out of each other's
        // trees.
        tree_ = fs::temp_directory_path() / ("orbivane-fetch-tree-" + std::to_string(getpid()));
        fs::remove_all(tree_);
        const std::string week = std::string(Week) + "/";
        // One Python process: the padded orbit, then the small ones.
        std::vector<std::string> arguments = {tree_.string(), std::to_string(BigOrbitBytes), week + BigOrbitName};
        for (int day = 0; day < DaysInTheArchives; ++day) {
            arguments.push_back(week + OrbitName(day));
        }
        // argv[1] is the tree, argv[2] the size of 200000, argv[3:4] a list of the big orbit
        // alone, and argv[4:] the seven small ones. Orbits of day 7 and later are therefore absent
        // from the archives.
        ASSERT_EQ(RunPython("import product_files as p; p.make_tree(sys.argv[1], sys.argv[3:4], int(sys.argv[2])); "
                            "p.make_tree(sys.argv[1], sys.argv[4:])",
                            arguments),
                  0);
    }
    static void TearDownTestSuite() { fs::remove_all(tree_); }

    void SetUp() override {
        work_ = fs::temp_directory_path() / ("orbivane-fetch-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ended process with the same number may have left a folder of this name behind.
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    // The servers are local to each test's body, so they have ended before their folders are
    // removed here.
    void TearDown() override { fs::remove_all(work_); }

    // A copy of the tree for one archive, with extra files (a checksum list).
    fs::path Root(const std::string& name, const std::vector<std::pair<std::string, std::string>>& extra) {
        fs::path root = work_ / ("root-" + name);
        // Each archive has its own copy, so a file added for one, such as a checksum list, does
        // not appear at the other.
        fs::copy(tree_, root, fs::copy_options::recursive);
        for (const auto& [path, text] : extra) {
            WriteFile(root / path, text);
        }
        return root;
    }

    std::unique_ptr<ArchiveServer> Serve(const std::string& name, const ServerOptions& options = {},
                                         const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        // The name goes into two folder names, so it must differ between the servers of one test.
        auto server = std::make_unique<ArchiveServer>(Root(name, extra), work_ / ("server-" + name), options);
        EXPECT_FALSE(server->Url.empty()) << "archive_server.py did not start";
        return server;
    }

    FetchSettings Settings(std::vector<Archive> archives, const std::string& directory = "products") {
        FetchSettings settings;
        settings.Directory = (work_ / directory).string();
        settings.Archives = std::move(archives);
        // 9 April 2024. The tests of unpublished and missing files set their own date.
        settings.Present = March10 + 30 * Day;
        settings.ConnectTimeoutSeconds = 5;
        // With the values around it, keeps the failure tests short: a trickle is given up after
        // seconds, and the first backoff takes 50 ms.
        settings.LowSpeedSeconds = 2;
        settings.FirstBackoffMilliseconds = 50;
        // Lies between the two waits that the tests ask for: a Retry-After of 1 second is waited
        // out, one of 600 is refused.
        settings.LongestRetryAfterSeconds = 5;
        return settings;
    }

    // Runs one fetch and returns its results so that results[i] belongs to files[i]. The recorder
    // is local and the function is static, so the test with two runs can call it from two threads.
    static std::vector<FileResult> Fetch(const std::vector<WantedFile>& files, const FetchSettings& settings) {
        Recorder recorder;
        // A fault concerns the whole run, unlike the failure of a file, which arrives as a result
        // with its Reason.
        const std::optional<std::string> fault = FetchFiles(files, settings, recorder);
        EXPECT_FALSE(fault) << *fault;
        EXPECT_EQ(recorder.Results.size(), files.size());
        std::sort(recorder.Results.begin(), recorder.Results.end(),
                  [](const FileResult& a, const FileResult& b) { return a.Index < b.Index; });
        return recorder.Results;
    }

    static std::string Original(const std::string& name) { return ReadFile(tree_ / Week / name); }
    // Files are expected in a subfolder named after their week: DIRECTORY/2305/NAME.
    fs::path InPlace(const std::string& name, const std::string& directory = "products") const {
        return work_ / directory / Week / name;
    }
    // The files of a folder whose names begin with a dot: partials.
    static std::vector<std::string> Partials(const fs::path& folder) {
        std::vector<std::string> partials;
        std::error_code error;
        // With the error code, a folder that was never made gives an empty list instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().filename().string().front() == '.') {
                partials.push_back(entry.path().filename().string());
            }
        }
        return partials;
    }

    static inline fs::path tree_;
    fs::path work_;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}
// For example {"/2305/NAME": ["503:1"]}. Nothing is escaped, so names must hold no quotation
// marks.
std::string FaultsOf(const std::string& name, const std::string& faults) {
    return "{" + Quoted("/" + std::string(Week) + "/" + name) + ": " + faults + "}";
}

struct FallbackCase {
    const char* Fault;
    std::string Faults;  // of the file at the first archive
    int Attempts;
};

TEST_F(FetchEngineTest, AFileThatTheFirstArchiveFailsComesFromTheSecond) {
    // Each case on a file of its own (day = its row), on one pair of archives.
    const FallbackCase cases[] = {
        {"404", R"(["404"])", 3},
        {"an HTML page with status 200", R"(["html"])", 3},
        {"a truncated gzip", R"(["truncate:200"])", 3},
        {"a trickle slower than the low-speed limit", R"(["trickle"])", 1},
        {"503 on every attempt", R"(["503:0", "503:0", "503:0"])", 3},
        {"a wrong checksum in the folder's list", "[]", 3},
    };
    // The index of the checksum case in the table above; it has to move along with that row.
    constexpr int WrongChecksumRow = 5;
    std::string faults = "{";
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        // The row is also the orbit's day, so the table can grow to seven rows before the second
        // archive lacks a file.
        faults +=
            (row > 0 ? ", " : "") + Quoted("/" + std::string(Week) + "/" + OrbitName(row)) + ": " + cases[row].Faults;
    }
    // A sha512sum line of other content under one file's name.
    const std::string list = std::string(128, 'a') + "  " + OrbitName(WrongChecksumRow) + "\n";
    const auto first = Serve("first", {.Faults = faults + "}"}, {{std::string(Week) + "/SHA512SUMS", list}});
    const auto second = Serve("second");
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].Fault);
        // A folder for each row, so that no row finds files of another.
        const std::string directory = "products" + std::to_string(row);
        FetchSettings settings =
            Settings({{"first", first->Url, "SHA512SUMS"}, {"second", second->Url, ""}}, directory);
        settings.Attempts = cases[row].Attempts;

        const std::vector<FileResult> results = Fetch({Orbit(row)}, settings);

        ASSERT_EQ(results.size(), 1U);
        EXPECT_EQ(results[0].Result, Outcome::Fetched) << results[0].Reason;
        EXPECT_EQ(results[0].Archive, "second");
        // A comparison byte for byte: anything kept from the first archive's bad answer and joined
        // to the second's would show here.
        EXPECT_EQ(ReadFile(InPlace(OrbitName(row), directory)), Original(OrbitName(row)));
        EXPECT_EQ(results[0].Bytes, Original(OrbitName(row)).size());
        // Makes sure that the first archive was really asked; otherwise a file from the second
        // would say nothing about falling back.
        EXPECT_FALSE(first->RequestsOf(OrbitName(row)).empty());
        EXPECT_TRUE(Partials(InPlace(OrbitName(row), directory).parent_path()).empty());
    }
}

TEST_F(FetchEngineTest, A503WithRetryAfterIsWaitedForAtTheSameArchive) {
    const auto first = Serve("first", {.Faults = FaultsOf(OrbitName(), R"(["503:1"])")});
    const Clock::time_point start = Clock::now();
    const std::vector<FileResult> results = Fetch({Orbit()}, Settings({{"first", first->Url, ""}}));
    // The server asks for 1 second, and 50 ms are allowed for rounding. The ordinary first backoff
    // is just 50 ms, so a run that ignored Retry-After would end too early.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(950));
    EXPECT_EQ(results[0].Result, Outcome::Fetched) << results[0].Reason;
    EXPECT_EQ(results[0].Archive, "first");
    // The refused request and the one that brought the file.
    EXPECT_EQ(first->RequestsOf(OrbitName()).size(), 2U);
}

struct UnfetchedCase {
    const char* What;
    std::string Faults;  // at the first archive
    std::int64_t Present;
    Outcome Expected;
    std::string Reason;
};

// The present decides the first two cases. On 9 April (March10 + 30 days) the orbit of day 20 is
// still due, on 12 April. On 9 May (March10 + 60 days) even the last row's date, 15 April, has
// passed, so an absent file is not found rather than not yet published.
TEST_F(FetchEngineTest, AFileThatNoArchiveGivesIsSettledWithItsReason) {
    // Files of days that neither archive holds, one a case: the second
    // archive answers 404 whatever the first says.
    const UnfetchedCase cases[] = {
        {"not yet published", "[]", March10 + 30 * Day, Outcome::NotYetPublished, "2024-04-12 00:00 UTC"},
        {"not found", "[]", March10 + 60 * Day, Outcome::NotFound, "nenhum"},
        {"503 on every attempt", R"(["503:0", "503:0", "503:0"])", March10 + 60 * Day, Outcome::Failed,
         "first: HTTP 503 após 3 tentativas"},
        {"a Retry-After longer than allowed", R"(["503:600"])", March10 + 60 * Day, Outcome::Failed, "600 s"},
    };
    // The archives hold days 0 to 6 and OrbitName reaches day 29, so rows 0 to 3 become days 20 to
    // 23.
    constexpr int FirstAbsentDay = 20;
    std::string faults = "{";
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        faults += (row > 0 ? ", " : "") + Quoted("/" + std::string(Week) + "/" + OrbitName(FirstAbsentDay + row)) +
                  ": " + cases[row].Faults;
    }
    const auto first = Serve("first", {.Faults = faults + "}"});
    const auto second = Serve("second");
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].What);
        const std::string directory = "products" + std::to_string(row);
        FetchSettings settings = Settings({{"first", first->Url, ""}, {"second", second->Url, ""}}, directory);
        settings.Present = cases[row].Present;
        const WantedFile absent = Orbit(FirstAbsentDay + row);
        const std::vector<FileResult> results = Fetch({absent}, settings);
        // Where the first archive answers 503 and the second 404, the file counts as Failed with
        // the first one's reason, not as NotFound.
        EXPECT_EQ(results[0].Result, cases[row].Expected) << results[0].Reason;
        EXPECT_NE(results[0].Reason.find(cases[row].Reason), std::string::npos) << results[0].Reason;
        EXPECT_FALSE(fs::exists(work_ / directory / Week / absent.Name));
        EXPECT_TRUE(Partials(work_ / directory / Week).empty());
    }
}

TEST_F(FetchEngineTest, AResetHalfWayIsResumedFromWhereItStopped) {
    const auto first = Serve("first", {.Faults = FaultsOf(BigOrbitName, R"(["reset:100000"])")});
    const std::vector<FileResult> results = Fetch({BigOrbit()}, Settings({{"first", first->Url, ""}}));
    EXPECT_EQ(results[0].Result, Outcome::Fetched) << results[0].Reason;
    // Equal only if the second part was joined at exactly the byte where the first one ended.
    EXPECT_EQ(ReadFile(InPlace(BigOrbitName)), Original(BigOrbitName));
    const std::vector<Request> requests = first->RequestsOf(BigOrbitName);
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].Range, "");
    // Some of the bytes sent before the reset may be lost with it.
    ASSERT_TRUE(requests[1].Range.starts_with("bytes=")) << requests[1].Range;
    // Drops "bytes=" and reads up to the hyphen: "bytes=65536-" gives 65536.
    const std::uint64_t from = std::stoull(requests[1].Range.substr(6));
    // Above 0 shows that the partial was used; the upper limit is what the server sent before the
    // reset.
    EXPECT_GT(from, 0U);
    EXPECT_LE(from, 100000U);
}

TEST_F(FetchEngineTest, AGoodFileInPlaceIsPresentWithNoRequestABrokenOneIsReplacedAndBothDecompressed) {
    const auto first = Serve("first");
    // One good file and one web page under a product's name are placed before the run, so that the
    // engine has to judge what it finds and not just see that it exists.
    WriteFile(InPlace(OrbitName()), Original(OrbitName()));
    WriteFile(InPlace(BigOrbitName), "<html><body>Sign in</body></html>\n");
    FetchSettings settings = Settings({{"first", first->Url, ""}});
    settings.Uncompress = true;
    const std::vector<FileResult> results = Fetch({Orbit(), BigOrbit()}, settings);
    EXPECT_EQ(results[0].Result, Outcome::Present) << results[0].Reason;
    EXPECT_EQ(results[0].Bytes, Original(OrbitName()).size());
    EXPECT_TRUE(first->RequestsOf(OrbitName()).empty());
    EXPECT_EQ(results[1].Result, Outcome::Fetched) << results[1].Reason;
    EXPECT_EQ(ReadFile(InPlace(BigOrbitName)), Original(BigOrbitName));
    // Each decompressed beside it, the present one too.
    for (const FileResult& result : results) {
        ASSERT_TRUE(result.UncompressedPath);
        // The same path without the three characters of ".gz".
        EXPECT_EQ(*result.UncompressedPath, result.Path.substr(0, result.Path.size() - 3));
        EXPECT_EQ(ReadFile(*result.UncompressedPath).substr(0, 3), "#dP");
    }
}

TEST_F(FetchEngineTest, TwoRunsIntoOneFolderAtOnceBringTheFileOnce) {
    // The first run holds the partial through a second's Retry-After; the
    // second run, started meanwhile, waits for it and finds the file in place.
    const auto first = Serve("first", {.Faults = FaultsOf(BigOrbitName, R"(["503:1"])")});
    const FetchSettings settings = Settings({{"first", first->Url, ""}});
    std::vector<FileResult> early;
    // The thread alone writes early, and it is read only after the join.
    std::thread earlyRun([&] { early = Fetch({BigOrbit()}, settings); });
    const Clock::time_point deadline = Clock::now() + StartDeadline;
    // Waits until the first request is in the log, so that the first run is in its one-second
    // pause when the second one starts. Without this the two could change places.
    while (first->RequestsOf(BigOrbitName).empty() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::vector<FileResult> late = Fetch({BigOrbit()}, settings);
    // Joined before any ASSERT, as one that returned earlier would destroy a running thread and
    // end the program.
    earlyRun.join();
    ASSERT_EQ(early.size(), 1U);
    EXPECT_EQ(early[0].Result, Outcome::Fetched) << early[0].Reason;
    EXPECT_EQ(late[0].Result, Outcome::Present) << late[0].Reason;
    EXPECT_EQ(ReadFile(InPlace(BigOrbitName)), Original(BigOrbitName));
    // Both belong to the first run: the 503 and the transfer. The second run adds none.
    EXPECT_EQ(first->RequestsOf(BigOrbitName).size(), 2U);
    EXPECT_TRUE(Partials(InPlace(BigOrbitName).parent_path()).empty());
}

TEST_F(FetchEngineTest, ALoginHostGetsTheNetrcCredentialsAndTheArchiveNever) {
    const auto first = Serve("first", {.Faults = FaultsOf(OrbitName(), R"(["login"])"),
                                       .Login = std::make_pair(std::string("orbi"), std::string("vane"))});
    const fs::path netrc = work_ / "netrc";
    WriteFile(netrc, "machine localhost login orbi password vane\n");
    FetchSettings settings = Settings({{"first", first->Url, ""}});
    settings.NetrcPath = netrc.string();
    const std::vector<FileResult> results = Fetch({Orbit()}, settings);
    EXPECT_EQ(results[0].Result, Outcome::Fetched) << results[0].Reason;
    EXPECT_EQ(ReadFile(InPlace(OrbitName())), Original(OrbitName()));
    // The whole log, since the login server's paths are not those of the file.
    const std::vector<Request> requests = first->Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const Request& r) { return r.Server == "login" && r.Authorization; }));
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
                             [](const Request& r) { return r.Server == "archive" && r.Authorization; }));
    // Shows that the login took effect at the archive: its cookie came back there.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const Request& r) { return r.Server == "archive" && r.Cookie; }));

    // Credentials for another host only: the login is asked for, not guessed.
    WriteFile(netrc, "machine 127.0.0.1 login orbi password vane\n");
    // A new folder, because the file fetched above would otherwise be found in place and no login
    // would be needed.
    settings.Directory = (work_ / "again").string();
    const std::vector<FileResult> refused = Fetch({Orbit()}, settings);
    EXPECT_EQ(refused[0].Result, Outcome::Failed);
    EXPECT_NE(refused[0].Reason.find("first: "), std::string::npos) << refused[0].Reason;
    EXPECT_NE(refused[0].Reason.find("login em localhost"), std::string::npos) << refused[0].Reason;
    EXPECT_FALSE(fs::exists(work_ / "again" / Week / OrbitName()));
}

// The process's environment for the certificates, restored at the end.
class CertificateEnvironment {
public:
    // Saves and clears the variables, so that the settings of whoever runs the tests do not decide
    // which certificates are accepted.
    CertificateEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from one set to an empty text, so that each can be
            // put back as it was.
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    CertificateEnvironment(const CertificateEnvironment&) = delete;
    CertificateEnvironment& operator=(const CertificateEnvironment&) = delete;
    ~CertificateEnvironment() {
        // saved_ follows the order of Names, so one index serves both.
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            if (saved_[i]) {
                setenv(Names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(Names[i]);
            }
        }
    }

private:
    static constexpr const char* Names[] = {"CURL_CA_BUNDLE", "SSL_CERT_FILE", "SSL_CERT_DIR"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(FetchEngineTest, HttpsIsVerifiedWithTheUsersBundleAndNeverRedirectedToHttp) {
    const fs::path ca = work_ / "ca";
    ASSERT_EQ(RunPython("from archive_fixture import make_test_ca; make_test_ca(sys.argv[1])", {ca.string()}), 0);
    const auto plain = Serve("plain");
    // The same file at the plain server: following the redirect would bring good content, so only
    // the refusal to leave HTTPS can make it fail.
    const std::string downgrade = plain->Url + Week + "/" + BigOrbitName;
    const auto secure =
        Serve("secure", {.Faults = FaultsOf(BigOrbitName, "[" + Quoted("redirect-http:" + downgrade) + "]"),
                         .Tls = std::make_pair(ca / "server.pem", ca / "server.key")});
    // Must live to the end of the test: it also undoes the SSL_CERT_FILE that is set further down.
    const CertificateEnvironment environment;
    const FetchSettings settings = Settings({{"secure", secure->Url, ""}});

    // The test's own authority is not in the system's store, so the connection must be refused.
    const std::vector<FileResult> unknownCa = Fetch({Orbit()}, settings);
    EXPECT_EQ(unknownCa[0].Result, Outcome::Failed);
    EXPECT_NE(unknownCa[0].Reason.find("certificado"), std::string::npos) << unknownCa[0].Reason;

    // The same settings are used again, so this variable is the one difference between the refused
    // run and the accepted one.
    setenv("SSL_CERT_FILE", (ca / "ca.pem").c_str(), 1);
    const std::vector<FileResult> results = Fetch({Orbit(), BigOrbit()}, settings);
    EXPECT_EQ(results[0].Result, Outcome::Fetched) << results[0].Reason;
    EXPECT_EQ(ReadFile(InPlace(OrbitName())), Original(OrbitName()));
    EXPECT_EQ(results[1].Result, Outcome::Failed);
    EXPECT_NE(results[1].Reason.find("redirecionamento"), std::string::npos) << results[1].Reason;
    // The redirect is refused before anything is sent to its target.
    EXPECT_TRUE(plain->Requests().empty());
    EXPECT_FALSE(fs::exists(InPlace(BigOrbitName)));
}

TEST_F(FetchEngineTest, AnFtpPartialIsResumedWithRest) {
    const auto first = Serve("first", {.Ftp = true});
    const std::string original = Original(BigOrbitName);
    const std::size_t half = original.size() / 2;
    // The name and place must be those the engine gives its partials: ".NAME.part" beside the
    // final file.
    WriteFile(InPlace(BigOrbitName).parent_path() / (std::string(".") + BigOrbitName + ".part"),
              original.substr(0, half));
    const std::vector<FileResult> results = Fetch({BigOrbit()}, Settings({{"first", first->Url, ""}}));
    EXPECT_EQ(results[0].Result, Outcome::Fetched) << results[0].Reason;
    EXPECT_EQ(ReadFile(InPlace(BigOrbitName)), original);
    const std::vector<Request> requests = first->RequestsOf(BigOrbitName);
    ASSERT_EQ(requests.size(), 1U);
    // The server logs the offset of an FTP restart in the form of an HTTP range, so both protocols
    // are checked in the same way.
    EXPECT_EQ(requests[0].Range, "bytes=" + std::to_string(half) + "-");
    EXPECT_TRUE(Partials(InPlace(BigOrbitName).parent_path()).empty());
}

// In a process of its own with a mount namespace of its own: a 64 KiB
// tmpfs over the products' folder. Writes what became of the file to
// the pipe; exits 77 when the namespace or the mount cannot be had.
[[noreturn]] void FetchOntoAFullDisk(const fs::path& directory, const FetchSettings& settings, int pipe) {
    // Read before unshare, because inside a new user namespace without a mapping the call reports
    // the overflow id instead.
    const uid_t uid = geteuid();
    // Root needs just the mount namespace. Anyone else also needs a user namespace, inside which
    // mounting is allowed.
    if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        _exit(77);
    }
    if (uid != 0) {
        WriteFile("/proc/self/setgroups", "deny");
        WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        WriteFile("/proc/self/gid_map", "0 " + std::to_string(getegid()) + " 1");
    }
    // Made private first, so that the tmpfs does not spread to the mounts outside. The orbit's
    // 200000 bytes cannot fit into the 65536 of the tmpfs.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=64k") != 0) {
        _exit(77);
    }
    Recorder recorder;
    const std::optional<std::string> fault = FetchFiles(std::vector<WantedFile>{BigOrbit()}, settings, recorder);
    std::ostringstream report;
    if (fault || recorder.Results.size() != 1) {
        report << "no result";
    } else {
        const FileResult& result = recorder.Results[0];
        std::error_code error;
        // Looked up here because the tmpfs is visible in this process only. The parent reads the
        // fields in this order, with the reason last because it contains spaces.
        report << static_cast<int>(result.Result) << "\n"
               << fs::exists(result.Path, error) << "\n"
               << fs::exists(fs::path(result.Path).parent_path() / (std::string(".") + BigOrbitName + ".part"), error)
               << "\n"
               << result.Reason;
    }
    const std::string text = report.str();
    const ssize_t written = write(pipe, text.data(), text.size());
    // _exit and not a return: going back into the test's body would run the destructors of this
    // copy, and that of ArchiveServer would end the server the parent still owns.
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
}

TEST_F(FetchEngineTest, AFullDiskFailsTheFileAndLeavesNothingUnderItsName) {
    const auto first = Serve("first");
    const fs::path directory = work_ / "small";
    // The mount point must exist before the child mounts over it.
    fs::create_directories(directory);
    const FetchSettings settings = Settings({{"first", first->Url, ""}}, "small");
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipes[0]);
        FetchOntoAFullDisk(directory, settings, pipes[1]);
    }
    // While the parent held this end open, the read loop below would not see the end of the data.
    close(pipes[1]);
    std::string report;
    char buffer[512];
    // Reads to the end before waiting for the child, which therefore cannot get stuck on a full
    // pipe.
    for (ssize_t got = 0; (got = read(pipes[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here (unshare or mount refused)";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    std::istringstream lines(report);
    int outcome = -1;
    // Starting values that fail the checks below if the report ends before these fields.
    bool inPlace = true;
    bool partial = true;
    std::string reason;
    lines >> outcome >> inPlace >> partial;
    // std::ws skips the line break that the last extraction left behind, so getline gets the
    // reason and not an empty line.
    std::getline(lines >> std::ws, reason);
    EXPECT_EQ(outcome, static_cast<int>(Outcome::Failed)) << report;
    EXPECT_FALSE(inPlace);
    EXPECT_FALSE(partial);
    EXPECT_NE(reason.find("No space left on device"), std::string::npos) << reason;
}

}  // namespace
}  // namespace orbivane::fetch
