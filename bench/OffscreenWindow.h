#pragma once

#include "toolkit/Application.h"
#include "window/Unit1.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace orbivane::bench {

// Qt's offscreen platform, unless another is asked for: the window paints
// into memory, and no X server takes part in the figures.
inline void UseOffscreenPlatformUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Creates and shows the program's main window, Form1, as start-up does,
// and lets it settle.
inline void ShowMainWindow(toolkit::Application& application) {
    application.CreateForm(Form1);
    Form1->ShowAsMainWindow();
    QCoreApplication::processEvents();
}

}  // namespace orbivane::bench
