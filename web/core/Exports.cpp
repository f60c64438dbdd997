// The functions that core.js calls, with C names and plain values: the
// module's memory is a byte array to JavaScript, which writes UTF-8 texts
// into blocks it allocates (malloc) and reads the answers back from the
// texts kept here until the next call.

#include "cli/LeapSecondSource.h"
#include "web/core/BrowserRun.h"
#include "web/core/PageJson.h"
#include "web/core/TypedLine.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts of the last calls: standard output and standard error of a
// run, and the JSON of a reading or of the tables.
enum Answer : int { RunOut = 0, RunErr = 1, Json = 2 };
std::array<std::string, 3> answers;

// Takes size bytes at text, texts each ended by a NUL. Returns them.
std::vector<std::string_view> Texts(const char* text, std::size_t size) {
    std::vector<std::string_view> texts;
    const std::string_view all(text, size);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        if (end == std::string_view::npos) {
            texts.push_back(all.substr(start));
            break;
        }
        texts.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

}  // namespace

extern "C" {

// Takes the arguments (each ended by a NUL), standard input and the clock
// in milliseconds since 1970-01-01 00:00:00 UTC (a whole number of them,
// as Date.now() gives). Runs orbivane-cli and returns its exit code; its
// output and messages are the answers RunOut and RunErr.
EMSCRIPTEN_KEEPALIVE int orbivane_run(const char* arguments, std::size_t argumentsSize, const char* input,
                                      std::size_t inputSize, double nowMillis) {
    const std::vector<std::string_view> texts = Texts(arguments, argumentsSize);
    // The clock's second: the floor, so that an instant before 1970 keeps
    // its second.
    const auto unixSeconds = static_cast<std::int64_t>(std::floor(nowMillis / 1000.0));
    orbivane::web::RunOutcome outcome =
        orbivane::web::RunInBrowser(texts, std::string_view(input, inputSize), unixSeconds);
    answers[RunOut] = std::move(outcome.Out);
    answers[RunErr] = std::move(outcome.Err);
    return outcome.Status;
}

// Takes a typed line and the scale's name, UTF-8 texts. Reads the line
// (ReadTypedLine); its JSON (TypedLineJson) is the answer Json.
EMSCRIPTEN_KEEPALIVE void orbivane_read(const char* line, std::size_t lineSize, const char* scale,
                                        std::size_t scaleSize) {
    answers[Json] = orbivane::web::TypedLineJson(
        orbivane::web::ReadTypedLine(std::string_view(line, lineSize), std::string_view(scale, scaleSize)));
}

// Makes the JSON of the page's tables (PageFactsJson), with the list built
// in, the answer Json.
EMSCRIPTEN_KEEPALIVE void orbivane_facts() {
    orbivane::cli::LeapSecondSource leapSeconds(orbivane::cli::LeapSecondsListPath(nullptr));
    answers[Json] = orbivane::web::PageFactsJson(leapSeconds.List());
}

// Takes an answer's number. Returns where its text lies and its length.
EMSCRIPTEN_KEEPALIVE const char* orbivane_answer(int which) {
    return answers.at(static_cast<std::size_t>(which)).data();
}
EMSCRIPTEN_KEEPALIVE std::size_t orbivane_answer_size(int which) {
    return answers.at(static_cast<std::size_t>(which)).size();
}
}
