#pragma once

#include "support/test_application.h"
#include "support/xvfb_server.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

// The main() of a widget test program that needs a real X server: a private Xvfb for the whole run, and the
// application on it instead of the offscreen platform (the program's own application object where it matters).
template <typename Application = QApplication> int RunWidgetTestsOnPrivateXServer(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    XvfbServer server;
    if (const QString error = server.Start(); !error.isEmpty()) {
        std::fprintf(stderr, "cannot start Xvfb: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("DISPLAY", server.Display());
    qunsetenv("QT_QPA_PLATFORM");
    EnsureApplication<Application>();
    return RUN_ALL_TESTS();
}
