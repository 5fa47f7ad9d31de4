#pragma once

#include "config/config_document.h"
#include "support/fake_clock.h"
#include "support/fake_time_server.h"
#include "support/test_application.h"
#include "timesync/time_sync.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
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

    // timeSync: the content of the TimeSync element.
    void Start(const QByteArray& timeSync)
    {
        Stop();
        document = TConfigDocument::FromBytes("<Config><TimeSync>" + timeSync + "</TimeSync></Config>");
        auto fake = std::make_unique<FakeTimeServer>();
        server = fake.get();
        sync = std::make_unique<TTimeSync>(clock, std::move(fake), [this] { return document->Root().TimeSync(); });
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

    // The servers handed to the query since Start(), in order.
    std::vector<SntpServer> Selected() const { return server->Servers(); }

    // Waits for the end of the run in progress or about to start; false when none ended in a generous time.
    bool WaitForRun() const
    {
        QSignalSpy finished(sync.get(), &TTimeSync::RunFinished);
        return finished.wait(30000);
    }

    // A server answer that many seconds ahead of the local clock.
    double Ahead(double seconds) const { return clock.local + seconds * Second; }
};
