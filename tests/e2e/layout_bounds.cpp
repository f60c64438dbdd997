// Prints where the main window puts its controls, so that the end-to-end
// scripts click and drag where the layout table puts them:
//   layout_bounds            the window's designed outer rectangle on the screen
//   layout_bounds NAME...    each control's rectangle (by its name in the layout
//                            table) in the window's client area
// each as "LEFT TOP WIDTH HEIGHT" on a line of its own, in pixels at 96
// pixels per inch. Exit code 0; 1, with a line on standard error, for a
// name that no control has.

#include "toolkit/Application.h"
#include "window/Unit1.h"
#include "window/Unit1Layout.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace {

void PrintBounds(const QRect& bounds) {
    std::printf("%d %d %d %d\n", bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

}  // namespace

// The window is built, never shown, on Qt's offscreen platform at 96
// pixels per inch, where the program lays it out as its table says; each
// control is then measured as built, group box offsets included.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    orbivane::toolkit::Application application(argc, argv);
    if (argc < 2) {
        PrintBounds(orbivane::MainWindowLayout.OuterBounds);
        return 0;
    }
    const orbivane::TForm1 form;
    for (int index = 1; index < argc; ++index) {
        const auto* control = form.Client()->findChild<QWidget*>(QString::fromLocal8Bit(argv[index]));
        if (control == nullptr) {
            std::fprintf(stderr, "layout_bounds: no control is named %s\n", argv[index]);
            return 1;
        }
        PrintBounds({control->mapTo(form.Client(), QPoint(0, 0)), control->size()});
    }
    return 0;
}
