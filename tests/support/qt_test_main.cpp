// SPDX-License-Identifier: GPL-3.0-or-later
// Window, widget and adapter tests need one QApplication for the whole run. The offscreen
// platform is the default, so test discovery (which runs the binary without the test
// environment) needs no display either.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
