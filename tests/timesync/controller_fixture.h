#pragma once

#include "config/config_document.h"
#include "support/fake_clock.h"
#include "support/fake_time_server.h"
#include "timesync/time_sync.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The one application object of a test program, made by the first fixture that needs one (widget tests ask for
// a QApplication) and destroyed when the tests end, before the exit handlers take down the globals it still uses.
class TestApplication : public ::testing::Environment
{
public:
    template <typename Application> static void Ensure()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "timesync_tests";
            static char* argv[] = { name, nullptr };
            auto application = std::make_unique<Application>(argc, argv);
            if constexpr (requires { application->setQuitOnLastWindowClosed(false); }) {
                application->setQuitOnLastWindowClosed(false);
            }
            Instance() = std::move(application);
        }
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

inline constexpr double Hour = 1.0 / 24;
inline constexpr double Second = 1.0 / 86400;

// A controller on a fake clock, a fake time server and a document in memory. The test's thread is the
// user-interface thread; the fixture makes no application object, the test files do.
struct ControllerFixture : ::testing::Test
{
    FakeClock clock;
    std::unique_ptr<TConfigDocument> document;
    FakeTimeServer* server = nullptr; // owned by the controller
    std::unique_ptr<TTimeSync> sync;

    std::mutex selectedLock;
    std::vector<SntpServer> selected; // the servers handed to the query, in order

    // timeSync: the content of the TimeSync element.
    void Start(const QByteArray& timeSync)
    {
        Stop();
        document = TConfigDocument::FromBytes("<Config><TimeSync>" + timeSync + "</TimeSync></Config>");
        auto fake = std::make_unique<FakeTimeServer>();
        server = fake.get();
        sync = std::make_unique<TTimeSync>(
            clock, std::move(fake), [this] { return document->Root().TimeSync(); },
            [this](const SntpServer& chosen) {
                const std::lock_guard lock(selectedLock);
                selected.push_back(chosen);
            });
    }

    void Stop()
    {
        if (server) {
            server->Release();
        }
        sync.reset();
        server = nullptr;
    }

    void TearDown() override { Stop(); }

    TXMLTimeSyncType Settings() const { return document->Root().TimeSync(); }

    // Waits for the end of the run in progress or about to start; false when none ended in a generous time.
    bool WaitForRun() const
    {
        QSignalSpy finished(sync.get(), &TTimeSync::RunFinished);
        return finished.wait(30000);
    }

    // A server answer that many seconds ahead of the local clock.
    double Ahead(double seconds) const { return clock.local + seconds * Second; }
};
