// The Qt-free work of one click: the calculation, the input checks on
// accepted input and the text-to-integer conversion of the fields.

#include "bench/BenchmarkSpread.h"
#include "checking/InputChecks.h"
#include "core/GpsTime.h"
#include "runtime/TextToInteger.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using orbivane::DateTimeInput;

// The six fields held in memory; the checks only read them back after a
// refusal, so on accepted input they are never touched.
class InMemoryFields : public orbivane::FieldAccess {
public:
    // The order of this list is the index that the casts below use, so it must follow the numeric
    // values of InputField.
    explicit InMemoryFields(const DateTimeInput& input)
        : values_{input.Day, input.Month, input.Year, input.Hour, input.Minute, input.Second} {}

    std::int32_t ReadInteger(orbivane::InputField field) override { return values_[static_cast<std::size_t>(field)]; }
    void WriteInteger(orbivane::InputField field, std::int32_t value) override {
        values_[static_cast<std::size_t>(field)] = value;
        // Counted so that CheckAccepted can tell afterwards whether a check rewrote a field.
        ++Writes;
    }

    int Writes = 0;

private:
    std::array<std::int32_t, 6> values_;
};

// Drops the text and only counts, so a refusal opens no box and still shows up in CheckAccepted.
class CountingMessages : public orbivane::MessageSink {
public:
    void Show(const std::string& /*text*/) override { ++Shown; }

    int Shown = 0;
};

struct CalculationCase {
    const char* Name;
    DateTimeInput Input;
    const char* FinalOrbitFile;  // what the calculation must give, checked before timing
};

// An ordinary date, and the last day of the largest 32-bit year, whose week number, 112052525604,
// needs more than 32 bits. The last digit of each name is the day of the week, 0 being Sunday.
const CalculationCase CalculationCases[] = {
    {"07/04/2019 12:34:56", {7, 4, 2019, 12, 34, 56}, "igs20480.sp3.Z"},
    {"31/12/2147483647 23:59:59", {31, 12, 2147483647, 23, 59, 59}, "igs1120525256043.sp3.Z"},
};

// Different shapes of text: a leading zero, plain digits, a leading space, a $ prefix and the
// lowest 32-bit value.
const std::string_view FieldTexts[] = {"06", "1980", " 15", "$FF", "-2147483648"};

void FullCalculation(benchmark::State& state, const CalculationCase& calculation) {
    DateTimeInput input = calculation.Input;
    {
        // One untimed pass checks the answer first, so that a wrong calculation is reported as an
        // error instead of being timed. Its result is confined to this block.
        orbivane::GpsTimeResult result = orbivane::CalculateGpsTime(input);
        orbivane::BuildOrbitProductNames(result);
        if (result.FinalOrbitFile != calculation.FinalOrbitFile) {
            state.SkipWithError(("unexpected result " + result.FinalOrbitFile).c_str());
            return;
        }
    }
    for (auto _ : state) {
        // The input is taken as changed on every pass, so no part of the
        // calculation can be hoisted out of the loop.
        benchmark::DoNotOptimize(input);
        orbivane::GpsTimeResult result = orbivane::CalculateGpsTime(input);
        orbivane::BuildOrbitProductNames(result);
        // Makes the result count as used; without this the compiler could drop work whose outcome
        // nobody reads.
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}

using Check = void (*)(DateTimeInput&, orbivane::FieldAccess&, orbivane::MessageSink&);

// Serves both the date and the time check, which share one signature. The fields and the message
// counter outlive the passes, so a refusal in any one of them is still visible after the loop.
void CheckAccepted(benchmark::State& state, Check check) {
    const DateTimeInput accepted{7, 4, 2019, 12, 34, 56};
    InMemoryFields fields(accepted);
    CountingMessages messages;
    for (auto _ : state) {
        // A fresh copy for each pass, since the check takes its input by non-const reference and
        // could change it. The copy is part of the measured time.
        DateTimeInput input = accepted;
        benchmark::DoNotOptimize(input);
        check(input, fields, messages);
        benchmark::DoNotOptimize(input);
        benchmark::ClobberMemory();
    }
    if (messages.Shown != 0 || fields.Writes != 0) {
        state.SkipWithError("the input was refused: the accepted path was not measured");
    }
}

void ConvertText(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        // Hides the view's pointer and length from the optimiser, which could otherwise work out
        // the conversion of a known literal once and leave the loop empty.
        benchmark::DoNotOptimize(text);
        std::int32_t value = orbivane::TextToInteger(text);
        benchmark::DoNotOptimize(value);
    }
}

void RegisterAll() {
    using orbivane::bench::AddSpread;
    for (const CalculationCase& calculation : CalculationCases) {
        AddSpread(benchmark::RegisterBenchmark((std::string("FullCalculation/") + calculation.Name).c_str(),
                                               FullCalculation, calculation));
    }
    AddSpread(benchmark::RegisterBenchmark("CheckDate/accepted", CheckAccepted, Check{orbivane::CheckDate}));
    AddSpread(benchmark::RegisterBenchmark("CheckTime/accepted", CheckAccepted, Check{orbivane::CheckTime}));
    for (const std::string_view text : FieldTexts) {
        // The brackets make a leading space visible in the benchmark's name, as in
        // "TextToInteger/[ 15]".
        AddSpread(
            benchmark::RegisterBenchmark(("TextToInteger/[" + std::string(text) + "]").c_str(), ConvertText, text));
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so anything left is a mistyped or
    // foreign argument, and the run stops before timing.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
