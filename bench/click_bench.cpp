// One click of "Calcular" in the real main window on Qt's offscreen
// platform: from the click to the eighth result label written.

#include "bench/AlternatingClicks.h"
#include "bench/BenchmarkSpread.h"
#include "bench/OffscreenWindow.h"
#include "bench/ControlCounts.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "window/Unit1.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <typeinfo>

namespace {

using orbivane::Form1;

using orbivane::bench::AlternatingSets;
using orbivane::bench::ResultTexts;
using orbivane::bench::TypeFields;
using Selectable = orbivane::toolkit::Label::Selectable;

double SecondsToClick(bool repaint) {
    const auto start = std::chrono::steady_clock::now();
    Form1->Button1->QtWidget().click();
    if (repaint) {
        QCoreApplication::processEvents();
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// Typing the next set is left out of the time: only the click counts.
// The results are selectable as given (the window makes them OnDemand).
void ClickAlternating(benchmark::State& state, bool repaint, Selectable results) {
    orbivane::bench::MakeResults(results);
    if (!orbivane::bench::SetsChangeEveryLabel()) {
        state.SkipWithError("the two input sets do not change all eight labels");
        return;
    }
    QCoreApplication::processEvents();
    std::size_t next = 0;
    for (auto _ : state) {
        TypeFields(AlternatingSets[next]);
        next = 1 - next;
        state.SetIterationTime(SecondsToClick(repaint));
    }
}

// The results equal what the labels already show, so no label is written.
void ClickUnchanged(benchmark::State& state) {
    orbivane::bench::MakeResults(Selectable::OnDemand);
    TypeFields(AlternatingSets[0]);
    Form1->Button1->QtWidget().click();
    QCoreApplication::processEvents();
    const std::array<QString, 8> shown = ResultTexts();
    for (auto _ : state) {
        state.SetIterationTime(SecondsToClick(false));
    }
    if (ResultTexts() != shown) {
        state.SkipWithError("the labels changed");
    }
}

// By dynamic type: the toolkit's picture frame has no meta-object of its
// own, so qobject_cast would take every widget for one.
template <typename QtClass>
int CountOf() {
    const QList<QWidget*> widgets = Form1->QtWidget().findChildren<QWidget*>();
    return static_cast<int>(
        std::ranges::count_if(widgets, [](QWidget* widget) { return dynamic_cast<QtClass*>(widget) != nullptr; }));
}

// The picture frames are drawn by plain QWidgets that they keep to
// themselves, so they are known by their exact type.
int PictureFrameCount() {
    const QList<QWidget*> widgets = Form1->QtWidget().findChildren<QWidget*>();
    return static_cast<int>(std::ranges::count_if(
        widgets, [](QWidget* widget) { return typeid(*widget) == typeid(orbivane::toolkit::Image); }));
}

bool HasTheBareWindowsControls() {
    namespace counts = orbivane::bench;
    const std::array<std::pair<int, int>, 5> found{{
        {CountOf<QGroupBox>(), counts::GroupBoxCount},
        {CountOf<QLineEdit>(), counts::LineEditCount},
        {CountOf<QPushButton>(), counts::PushButtonCount},
        {CountOf<QLabel>(), counts::LabelCount},
        {PictureFrameCount(), counts::PictureCount},
    }};
    for (const auto& [actual, expected] : found) {
        if (actual != expected) {
            std::fprintf(stderr,
                         "click_bench: the main window has %d controls of a kind where the bare window has %d;"
                         " update bench/ControlCounts.h\n",
                         actual, expected);
            return false;
        }
    }
    return true;
}

// Timed by the clock around the click alone, in microseconds.
void Timed(benchmark::internal::Benchmark* registered) {
    registered->UseManualTime()->Unit(benchmark::kMicrosecond);
    orbivane::bench::AddSpread(registered);
}

}  // namespace

int main(int argc, char** argv) {
    orbivane::bench::UseOffscreenPlatformUnlessSet();
    benchmark::Initialize(&argc, argv);
    orbivane::toolkit::Application application(argc, argv);
    orbivane::bench::ShowMainWindow(application);
    if (!HasTheBareWindowsControls()) {
        return 1;
    }

    Timed(benchmark::RegisterBenchmark("Click/alternating", ClickAlternating, false, Selectable::OnDemand));
    // The same beside the results as plain labels and as labels that keep
    // their text control: what being selectable costs a click.
    Timed(benchmark::RegisterBenchmark("Click/alternating/plain", ClickAlternating, false, Selectable::Never));
    Timed(benchmark::RegisterBenchmark("Click/alternating/kept", ClickAlternating, false, Selectable::Kept));
    Timed(benchmark::RegisterBenchmark("Click/unchanged", ClickUnchanged));
    // What the user waits for until the new results are on the screen; the
    // offscreen platform paints into memory, so no X server is involved.
    Timed(benchmark::RegisterBenchmark("ClickAndRepaint/alternating", ClickAlternating, true, Selectable::OnDemand));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
