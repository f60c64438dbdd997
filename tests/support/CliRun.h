#pragma once

#include "cli/Cli.h"
#include "support/IersList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane::testing_support {

// orbivane-cli run in-process: its streams held in memory, its clock and
// its leap-second list given by the test.

// 2022-11-27 12:00:00 UTC, a time with no surprise in it.
constexpr std::int64_t OrdinaryUnixTime = 1669550400;

class LeapListFile {
public:
    explicit LeapListFile(std::string_view text) {
        char name[] = "/tmp/orbivane-leap-seconds-XXXXXX";
        const int descriptor = mkstemp(name);
        path_ = name;
        std::FILE* file = fdopen(descriptor, "w");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    ~LeapListFile() { std::remove(path_.c_str()); }
    LeapListFile(const LeapListFile&) = delete;
    LeapListFile& operator=(const LeapListFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline const LeapListFile& IersListFile() {
    static const LeapListFile file(testing_support::IersList);
    return file;
}

struct CliRun {
    std::string Out;
    std::string Err;
    int ExitCode;
};

struct Setting {
    std::string Input;
    std::int64_t UnixTime = OrdinaryUnixTime;
    std::string LeapSecondsPath = IersListFile().Path();
    bool OutputIsTerminal = false;
    cli::FetchFunction Fetch = {};  // a fetch of the test's own, in place of the module
    bool ErrorIsTerminal = false;
    std::string NetrcPath = {};
    std::string FetchModule = {};
    cli::SpanFunction ReadSpan = {};  // a reader of the test's own, in place of the formats module
    std::string FormatsModule = {};
};

inline CliRun RunIn(const std::vector<std::string>& arguments, const Setting& setting = {}) {
    CliRun run{"", "", -1};
    std::size_t inputRead = 0;
    cli::Environment environment{
        [&run](std::string_view bytes) {
            run.Out.append(bytes);
            return 0;
        },
        [&run](std::string_view bytes) {
            run.Err.append(bytes);
            return 0;
        },
        [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            const std::size_t count = std::min(size, setting.Input.size() - inputRead);
            setting.Input.copy(buffer, count, inputRead);
            inputRead += count;
            return static_cast<std::ptrdiff_t>(count);
        },
        [&setting] { return setting.UnixTime; },
        setting.LeapSecondsPath,
        setting.OutputIsTerminal,
    };
    environment.Fetch = setting.Fetch;
    environment.ErrorIsTerminal = setting.ErrorIsTerminal;
    environment.NetrcPath = setting.NetrcPath;
    environment.FetchModule = setting.FetchModule;
    environment.ReadSpan = setting.ReadSpan;
    environment.FormatsModule = setting.FormatsModule;
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    run.ExitCode = cli::RunCli(views, environment);
    return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) {
        fields.push_back(field);
    }
    if (line.ends_with(',')) {
        fields.emplace_back();
    }
    return fields;
}

// The one CSV record of a run, as fields named by the header.
inline std::string Field(const CliRun& run, std::string_view key) {
    const std::vector<std::string> lines = Lines(run.Out);
    if (lines.size() != 2) {
        ADD_FAILURE() << "not one CSV record: " << run.Out << run.Err;
        return {};
    }
    const std::vector<std::string> keys = CsvFields(lines[0]);
    const std::vector<std::string> values = CsvFields(lines[1]);
    for (std::size_t index = 0; index < keys.size() && index < values.size(); ++index) {
        if (keys[index] == key) {
            return values[index];
        }
    }
    ADD_FAILURE() << "no field " << key;
    return {};
}

}  // namespace orbivane::testing_support
