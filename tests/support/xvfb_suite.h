#pragma once

#include "support/xvfb_server.h"

#include <gtest/gtest.h>

#include <memory>

// A test suite whose tests share one private X server, started before the first test; the real program under test
// is pointed at it through server->Display().
class XvfbSuite : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<XvfbServer>();
        const QString error = server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    static void TearDownTestSuite() { server.reset(); }

protected:
    static inline std::unique_ptr<XvfbServer> server;
};
