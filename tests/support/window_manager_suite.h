#pragma once

#include "support/window_manager.h"

#include <gtest/gtest.h>

#include <memory>

// A test suite whose tests share one openbox on the test's X server, started before the first test.
struct WindowManagerSuite : ::testing::Test
{
    static void SetUpTestSuite()
    {
        manager = std::make_unique<WindowManager>();
        const QString error = manager->Start(qgetenv("DISPLAY"));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    static void TearDownTestSuite() { manager.reset(); }

    static inline std::unique_ptr<WindowManager> manager;
};
