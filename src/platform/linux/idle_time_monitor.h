#pragma once

#include "platform/activity_monitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

// A desktop service that knows how long the session has been idle (milliseconds since the last input of any kind).
// While hooked it is asked once per poll interval, never sooner than its previous answer came back; input within the
// last second, or since the previous question when that is longer ago, is reported as both kinds. A subclass may stop
// the polling while the user is idle and resume it with ReportInput() when a signal of the service says the user came
// back.
class IdleTimeMonitor : public QObject, public ActivityMonitor
{
    Q_OBJECT

public:
    static constexpr int DefaultPollMs = 1000;
    static constexpr int CallTimeoutMs = 1000;
    static constexpr std::int64_t RecentMs = 1000; // input this recent is reported

    IdleTimeMonitor(QDBusConnection bus, int pollMs);
    ~IdleTimeMonitor() override;
    IdleTimeMonitor(const IdleTimeMonitor&) = delete;
    IdleTimeMonitor& operator=(const IdleTimeMonitor&) = delete;

    void SetMainWindow(std::function<void(int kind)> report) override;
    void SetHook() override;
    void UnsetHook() override;
    // Made only for a service that answered.
    bool IsSupported() const override { return true; }
    bool TellsKindsApart() const override { return false; }

protected:
    // The method call that answers the idle time.
    virtual QDBusMessage IdleTimeCall() const = 0;
    // The idle time in a reply; nothing for an error or an answer of another type.
    virtual std::optional<std::int64_t> IdleMs(const QDBusMessage& reply) const = 0;
    // The user has made no input since the previous question. True when the subclass now waits for the service to
    // say the user came back, and the polling stops until ReportInput().
    virtual bool WaitForInput() { return false; }
    // Called by UnsetHook() and the destructor while hooked.
    virtual void Unhooked() { }

    // Reports input of both kinds now and resumes the polling. Does nothing unless hooked.
    void ReportInput();
    // Asks again after the poll interval. Does nothing unless hooked.
    void PollLater();
    // Asks the idle time once, now; the answer is handled as a poll's.
    void Ask();
    bool Hooked() const { return m_hooked; }
    // Changes at every SetHook() and UnsetHook(): an answer to an older question is dropped.
    std::uint64_t Generation() const { return m_generation; }
    QDBusConnection& Bus() { return m_bus; }

private:
    void OnAnswer(std::uint64_t generation, const QDBusMessage& reply, std::int64_t sinceAskedBefore);

    QDBusConnection m_bus;
    QTimer m_poll;
    QElapsedTimer m_lastAsked; // when the question before the one in flight was sent
    std::function<void(int)> m_report;
    std::uint64_t m_generation = 0;
    bool m_hooked = false;
    bool m_asking = false;
};
