// The window's answer to very long texts in the year field (Edit3), in the
// real main window on Qt's offscreen platform, for texts from 32 k to 10 M
// digits: a paste into the empty field until the field is repainted (the
// text shown whole up to the field's bound, refused whole beyond it), one
// keystroke at the end of a text just below the length until the field is
// repainted, and one click of "Calcular" with a text of that length until
// its error report is closed and the window repainted. Beyond the bound the
// text can only be written by the program; the figures there show what the
// bound spares the user.

#include "bench/BenchmarkSpread.h"
#include "bench/OffscreenWindow.h"
#include "bench/ModalDialogCloser.h"
#include "runtime/ConversionError.h"
#include "toolkit/Application.h"
#include "toolkit/Edit.h"
#include "toolkit/EventDispatch.h"
#include "window/Unit1.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <array>
#include <chrono>
#include <memory>
#include <string>

namespace {

using orbivane::Form1;

// How long a text is, and how often it is timed: an iteration of the
// longest takes seconds, so those run few.
struct TextLength {
    const char* Name;
    int Characters;
    int Iterations;
    int Repetitions;
};

// QLineEdit's default maximum length, the field's bound, then 1 M and 10 M
// characters, beyond it.
const std::array<TextLength, 4> TextLengths{{
    {"32k", 32767, 5, 5},
    {"100k", orbivane::toolkit::LongestTextCharacters, 3, 3},
    {"1M", 1'000'000, 1, 3},
    {"10M", 10'000'000, 1, 2},
}};

// A valid day and month, so that the click reads the year and fails there.
constexpr char ValidDay[] = "06";
constexpr char ValidMonth[] = "01";

// The closer of the error report, for the whole run.
orbivane::bench::ModalDialogCloser* Closer = nullptr;

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

PaintCounter* YearPaints = nullptr;

// A text of that many digits, too long for a 32-bit year.
std::string Digits(int characters) {
    return std::string(static_cast<std::size_t>(characters), '7');
}

// Shows text in the year field, with the cursor at its end, and lets the
// window repaint, untimed.
void ShowInYear(const std::string& text) {
    Form1->Edit1->SetText(ValidDay);
    Form1->Edit2->SetText(ValidMonth);
    Form1->Edit3->SetText(text);
    Form1->Edit3->QtWidget().setFocus();
    QCoreApplication::processEvents();
}

using Clock = std::chrono::steady_clock;

// The wall-clock time from start to now, in seconds.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ctrl+V into the empty field, through the application's clipboard, until
// the field is repainted: with the text, or, beyond the bound, still empty.
void Paste(benchmark::State& state, int characters) {
    const int shown = characters <= orbivane::toolkit::LongestTextCharacters ? characters : 0;
    QGuiApplication::clipboard()->setText(QString::fromStdString(Digits(characters)));
    for (auto _ : state) {
        // Writing the text also empties the field's undo history.
        ShowInYear("");
        const int paints = YearPaints->Count();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&Form1->Edit3->QtWidget(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        state.SetIterationTime(SecondsSince(start));
        if (Form1->Edit3->QtWidget().text().size() != shown) {
            state.SkipWithError("the paste was neither taken whole nor refused whole");
            break;
        }
        if (shown > 0 && YearPaints->Count() == paints) {
            state.SkipWithError("the field was not repainted after the paste");
            break;
        }
    }
}

// One digit typed at the end of the text, until the field is repainted; the
// text grows by a digit an iteration, up to characters.
void Keystroke(benchmark::State& state, int characters) {
    const int startLength = characters - static_cast<int>(state.max_iterations);
    ShowInYear(Digits(startLength));
    qsizetype expected = startLength;
    for (auto _ : state) {
        const int paints = YearPaints->Count();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&Form1->Edit3->QtWidget(), Qt::Key_5);
        QCoreApplication::processEvents();
        state.SetIterationTime(SecondsSince(start));
        ++expected;
        if (Form1->Edit3->QtWidget().text().size() != expected) {
            state.SkipWithError("the field did not take the keystroke");
            break;
        }
        if (YearPaints->Count() == paints) {
            state.SkipWithError("the field was not repainted after the keystroke");
            break;
        }
    }
}

// A click of "Calcular" with the text in the year field: from the click to
// the error report closed, control back and the window repainted. Every
// click must end in one dialog that shows the conversion error of the whole
// text; reading the dialog's texts to check that is left out of the time.
void Click(benchmark::State& state, int characters) {
    const std::string text = Digits(characters);
    ShowInYear(text);
    if (Form1->Edit3->QtWidget().text().size() != characters) {
        state.SkipWithError("the field does not hold the whole text");
        return;
    }
    const QString report =
        QString::fromStdString(orbivane::toolkit::ErrorReportText(orbivane::ConversionError(text).what()));
    for (auto _ : state) {
        const int shown = Closer->ShownCount();
        Closer->KeepTextsOfNext();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(&Form1->Button1->QtWidget(), Qt::LeftButton);
        QCoreApplication::processEvents();
        state.SetIterationTime(SecondsSince(start) - Closer->SecondsReadingTexts());
        if (Closer->ShownCount() != shown + 1 || !Closer->KeptTexts().contains(report)) {
            state.SkipWithError("the click did not end in one report of the whole text");
            break;
        }
        if (Form1->Edit3->QtWidget().text().size() != characters) {
            state.SkipWithError("the click changed the year field");
            break;
        }
    }
}

// Timed by the clock around the action alone, in milliseconds.
void Timed(benchmark::internal::Benchmark* registered, const TextLength& length) {
    registered->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(length.Iterations)
        ->Repetitions(length.Repetitions);
    orbivane::bench::AddSpread(registered);
}

}  // namespace

int main(int argc, char** argv) {
    orbivane::bench::UseOffscreenPlatformUnlessSet();
    benchmark::Initialize(&argc, argv);
    orbivane::toolkit::Application application(argc, argv);
    orbivane::bench::ShowMainWindow(application);
    const auto closer = std::make_unique<orbivane::bench::ModalDialogCloser>();
    Closer = closer.get();
    const auto yearPaints = std::make_unique<PaintCounter>(&Form1->Edit3->QtWidget());
    YearPaints = yearPaints.get();

    for (const TextLength& length : TextLengths) {
        const std::string suffix = std::string("/") + length.Name;
        Timed(benchmark::RegisterBenchmark(("Paste" + suffix).c_str(), Paste, length.Characters), length);
        if (length.Characters <= orbivane::toolkit::LongestTextCharacters) {
            Timed(benchmark::RegisterBenchmark(("Keystroke" + suffix).c_str(), Keystroke, length.Characters), length);
        }
        Timed(benchmark::RegisterBenchmark(("Click" + suffix).c_str(), Click, length.Characters), length);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
