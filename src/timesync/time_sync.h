#pragma once

#include "config/section_cache.h"
#include "config/time_sync_record.h"
#include "timesync/sntp_server_setting.h"
#include "timesync/sync_schedule_backoff.h"
#include "timesync/sync_thread.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class Clock;
class TimeServer;

// What the page shows of the worker's runs, copied as a whole under one lock.
struct TSyncState
{
    QString status; // SyncStatus: "" before the first run, then "Started", "Finished" or "Error"
    double offset = 0; // ClockOffset: local clock minus real time, in days; UnmeasuredOffset until measured
    QString why; // why the last run failed, in words for the user; empty otherwise
};

// The synchronization controller: owns the query and the worker that runs one query at a time away from the
// user interface, keeps the automatic schedule, and holds what the Time Sync page shows. Created once at start,
// before the windows; everything public runs on the user-interface thread, the only one that reads the document.
class TTimeSync : public QObject
{
    Q_OBJECT

public:
    static constexpr double UnmeasuredOffset = 1234567890.0;
    static constexpr QLatin1String Started { "Started" };
    static constexpr QLatin1String Finished { "Finished" };
    static constexpr QLatin1String Error { "Error" };

    // The document's TimeSync element, read afresh at every use.
    using TSettings = std::function<TXMLTimeSyncType()>;

    TTimeSync(const Clock& clock, std::unique_ptr<TimeServer> server, TSettings settings, QObject* parent = nullptr);
    // Stops the worker, waiting for a query in progress (up to its reply timeout), then drops the query. The
    // outcome of a run that has not reached this thread yet is dropped with it.
    ~TTimeSync() override;

    // The buttons: ask the worker to get the time only, or to synchronize the clock, with the server of the
    // setting TimeSync/Host (blank: pool.ntp.org; "host:port" accepted). Both return at once, do nothing while a
    // run is in progress, and lift the schedule's hold after failures.
    void RequestGetTime();
    void RequestSync();

    // Called on this thread after every successful synchronization, when its outcome arrives and before
    // RunFinished; the main window installs RecordSyncTime. Empty: nothing is called.
    void SetOnSynchronized(std::function<void()> callback);

    // The main tick's step: what the texts for the last and next synchronization show, and an automatic
    // synchronization when one is due. Throws EConfigReadError when SyncFrequency cannot be read; the next text
    // then stays. Both texts are empty before the first check.
    void CheckSyncSchedule();
    QString LastSyncText() const;
    QString NextSyncText() const;

    TSyncState State() const;
    QString SyncStatus() const { return State().status; }
    double ClockOffset() const { return State().offset; }
    TSyncCommand PendingCommand() const { return m_worker.PendingCommand(); }
    // The schedule's current hold after failed automatic runs, in milliseconds; 0 when none.
    std::uint32_t AutomaticDelay() const { return m_backoff.Delay(); }

Q_SIGNALS:
    // A run has ended, its outcome is in State() and the command slot is clear; emitted on this thread.
    void RunFinished();

private:
    // What a request hands to the worker.
    struct TRunRequest
    {
        QString setting; // the host setting, as written
        std::optional<SntpServer> server; // what it names; nothing when it is malformed
        bool automatic = false; // it came from the schedule
    };

    void Request(TSyncCommand command, bool automatic);
    // The worker thread's side.
    TSyncOutcome Run(TSyncCommand command);
    TRunRequest BeginRun();
    bool Query(const TRunRequest& request, double& serverTime, QString& why);
    bool SetClock(double serverTime, QString& why);
    void EndRun(bool succeeded, double offset, const QString& why);
    void Report(const TSyncOutcome& outcome);

    // Back on this thread.
    void OnRunEnded(const TSyncOutcome& outcome);

    const Clock& m_clock;
    const std::unique_ptr<TimeServer> m_query; // used by the worker only
    const TSettings m_settings;
    std::function<void()> m_onSynchronized;

    // User-interface thread only.
    // The texts are made when asked, so that the tick does no formatting for a hidden page.
    bool m_checked = false;
    std::optional<double> m_lastTimeSyncRead; // at the last check; nothing when it could not be read
    std::optional<double> m_nextAge; // stays when SyncFrequency cannot be read, as the interval does
    int m_intervalHours = 0;
    TSectionCache<std::optional<double>> m_lastTimeSync;
    TSectionCache<int> m_frequency;
    TSyncBackoff m_backoff;
    bool m_automaticAwaited = false; // an automatic request has not yet been answered by the end of a run

    mutable std::mutex m_mutex; // guards the fields below
    TSyncState m_state { QString(), UnmeasuredOffset, QString() };
    TRunRequest m_request; // the latest request

    TSyncThread m_worker; // last: its thread, started by the first request, uses everything above
};
