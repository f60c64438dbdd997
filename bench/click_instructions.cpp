// The instructions of one click of "Calcular" that changes all eight
// results, counted by callgrind, with the results as plain labels, as
// labels that keep Qt's text control, and as the window makes them:
//   valgrind --tool=callgrind --collect-atstart=no click_instructions KIND CLICKS
// KIND: plain, kept or window. Only the clicks are counted (callgrind's
// "Collected"), not the start-up nor the typing between clicks; the
// first two clicks, which check the inputs, are left out as well.

#include "bench/AlternatingClicks.h"
#include "bench/OffscreenWindow.h"
#include "toolkit/Application.h"

#include <valgrind/callgrind.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Selectable = orbivane::toolkit::Label::Selectable;

struct Kind {
    const char* Name;
    Selectable Results;
};

constexpr Kind Kinds[] = {
    {"plain", Selectable::Never},
    {"kept", Selectable::Kept},
    {"window", Selectable::OnDemand},
};

const Kind* KindNamed(const char* name) {
    for (const Kind& kind : Kinds) {
        if (std::strcmp(kind.Name, name) == 0) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const Kind* kind = argc == 3 ? KindNamed(argv[1]) : nullptr;
    const int clicks = argc == 3 ? std::atoi(argv[2]) : 0;
    if (kind == nullptr || clicks < 1) {
        std::fprintf(stderr, "usage: click_instructions plain|kept|window CLICKS\n");
        return 2;
    }
    orbivane::bench::UseOffscreenPlatformUnlessSet();
    orbivane::toolkit::Application application(argc, argv);
    orbivane::bench::ShowMainWindow(application);
    orbivane::bench::MakeResults(kind->Results);
    if (!orbivane::bench::SetsChangeEveryLabel()) {
        std::fprintf(stderr, "click_instructions: the two input sets do not change all eight labels\n");
        return 1;
    }
    QCoreApplication::processEvents();
    for (int click = 0; click < clicks; ++click) {
        orbivane::bench::TypeFields(orbivane::bench::AlternatingSets[static_cast<std::size_t>(click % 2)]);
        CALLGRIND_TOGGLE_COLLECT;
        orbivane::Form1->Button1->QtWidget().click();
        CALLGRIND_TOGGLE_COLLECT;
    }
    std::printf("%s %d clicks\n", kind->Name, clicks);
    return 0;
}
