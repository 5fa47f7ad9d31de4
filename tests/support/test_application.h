#pragma once

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

// The one application object of a test program, made by the first test that needs one (widget tests ask for a
// QApplication) and destroyed when the tests end, before the exit handlers take down the globals it still uses.
class TestApplication : public ::testing::Environment
{
public:
    template <typename Application> static void Ensure()
    {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        static int argc = 1;
        static char name[] = "zentrova_tests";
        static char* argv[] = { name, nullptr };
        auto application = std::make_unique<Application>(argc, argv);
        if constexpr (requires { application->setQuitOnLastWindowClosed(false); }) {
            application->setQuitOnLastWindowClosed(false);
        }
        Instance() = std::move(application);
    }

    void TearDown() override { Instance().reset(); }

private:
    static std::unique_ptr<QCoreApplication>& Instance()
    {
        static std::unique_ptr<QCoreApplication> instance;
        return instance;
    }
};

// Registered before main() runs; GoogleTest owns it.
inline ::testing::Environment* const TestApplicationEnvironment
    = ::testing::AddGlobalTestEnvironment(new TestApplication);

template <typename Application> void EnsureApplication()
{
    TestApplication::Ensure<Application>();
}
