#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <QByteArray>

// GoogleTest with the real application object on Qt's offscreen platform
// unless another platform is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    orbivane::toolkit::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
