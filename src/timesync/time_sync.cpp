/*
 * Carries runs between the user-interface thread and the worker. A request reads the host setting
 * here, stores it in m_request under m_mutex and posts a command. On the worker, Run copies that
 * request in BeginRun, queries the server, sets the clock for Synchronize and writes the result to
 * m_state in EndRun. Report queues the outcome back to this object's thread, where OnRunEnded runs
 * the callback, adjusts the backoff and clears the automatic flag before RunFinished.
 */
#include "timesync/time_sync.h"

#include "platform/clock.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_server.h"

#include <stdexcept>

TTimeSync::TTimeSync(const Clock& clock, std::unique_ptr<TimeServer> server, TSettings settings, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_query(std::move(server))
    , m_settings(std::move(settings))
    , m_worker([this](TSyncCommand command) { return Run(command); },
          [this](const TSyncOutcome& outcome) { Report(outcome); })
{ }

TTimeSync::~TTimeSync()
{
    m_worker.Stop();
}

void TTimeSync::RequestGetTime()
{
    // A user's run is never held back by earlier automatic failures. A manual failure does not
    // lengthen the hold again, because only automatic outcomes reach Failed.
    m_backoff.Reset();
    Request(TSyncCommand::GetTime, false);
}

void TTimeSync::RequestSync()
{
    m_backoff.Reset();
    Request(TSyncCommand::Synchronize, false);
}

void TTimeSync::Request(TSyncCommand command, bool automatic)
{
    // The document is read here, on the user-interface thread; the worker gets a copy of the setting.
    TRunRequest request;
    request.setting = m_settings().Host();
    request.server = ParseSntpServer(request.setting);
    request.automatic = automatic;
    {
        const std::lock_guard lock(m_mutex);
        // Replaced as a whole, because the worker copies it once in BeginRun. If two requests come
        // before that copy, the later one wins.
        m_request = std::move(request);
    }
    m_worker.Post(command);
}

void TTimeSync::SetOnSynchronized(std::function<void()> callback)
{
    m_onSynchronized = std::move(callback);
}

void TTimeSync::CheckSyncSchedule()
{
    // Read and marked checked before SyncFrequency, whose read may throw. The last text then still
    // follows, while m_intervalHours and m_nextAge keep their earlier values.
    m_lastTimeSyncRead = m_lastTimeSync.Get(m_settings, ReadLastTimeSync);
    m_checked = true;
    const int hours = SyncIntervalHours(
        m_frequency.Get(m_settings, [](const TXMLTimeSyncType& section) { return section.SyncFrequency(); }));
    m_intervalHours = hours;
    // Synchronized by hand only: the age matters to nothing but the last text, made when asked.
    const double age = hours == 0 ? 0 : SyncAge(m_lastTimeSyncRead, m_clock.LocalNow());
    m_nextAge = age;
    // m_automaticAwaited stops each tick from posting again until OnRunEnded. Example: a weekly
    // schedule of 168 hours with an age of 7.2 days, which is 172.8 hours. If the last two
    // automatic runs failed, the hold lasts 120 s from the second failure.
    if (SyncIsDue(hours, age) && !m_automaticAwaited && m_backoff.Allows(m_clock.TickCount())) {
        m_automaticAwaited = true;
        Request(TSyncCommand::Synchronize, true);
    }
}

QString TTimeSync::LastSyncText() const
{
    // The age is taken at the moment of the call, against LastTimeSync as read at the last check.
    return m_checked ? ::LastSyncText(SyncAge(m_lastTimeSyncRead, m_clock.LocalNow())) : QString();
}

QString TTimeSync::NextSyncText() const
{
    // m_nextAge stays empty until a check gets past the frequency read.
    return m_nextAge ? ::NextSyncText(m_intervalHours, *m_nextAge) : QString();
}

TSyncState TTimeSync::State() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

TSyncOutcome TTimeSync::Run(TSyncCommand command)
{
    const TRunRequest request = BeginRun();
    TSyncOutcome outcome;
    outcome.automatic = request.automatic;
    double serverTime = 0;
    QString why;
    if (!Query(request, serverTime, why)) {
        EndRun(false, 0, why);
        return outcome;
    }
    if (command == TSyncCommand::GetTime) {
        // Local minus server, in days. A local clock 2 seconds fast gives about 2/86400, or
        // 0.0000231.
        EndRun(true, m_clock.LocalNow() - serverTime, QString());
        outcome.succeeded = true;
        return outcome;
    }
    if (!SetClock(serverTime, why)) {
        EndRun(false, 0, why);
        return outcome;
    }
    // Once the clock has just been set to the server's time, the offset is taken as 0.
    EndRun(true, 0, QString());
    outcome.succeeded = true;
    outcome.clockSet = true;
    return outcome;
}

TTimeSync::TRunRequest TTimeSync::BeginRun()
{
    const std::lock_guard lock(m_mutex);
    m_state.status = Started;
    m_state.why.clear();
    return m_request;
}

bool TTimeSync::Query(const TRunRequest& request, double& serverTime, QString& why)
{
    if (!request.server) {
        why = QStringLiteral("The time server \"%1\" in Config.xml (TimeSync/Host) is not a host name or host:port.")
                  .arg(request.setting);
        return false;
    }
    try {
        serverTime = m_query->QueryServerTime(*request.server);
    } catch (const std::exception& error) {
        why = QString::fromUtf8(error.what());
        return false;
    }
    if (serverTime == 0) {
        why = QStringLiteral("No usable reply from the time server %1.").arg(request.server->host);
        return false;
    }
    return true;
}

bool TTimeSync::SetClock(double serverTime, QString& why)
{
    try {
        return m_query->SetClock(serverTime, why);
    } catch (const std::exception& error) {
        why = QString::fromUtf8(error.what());
        return false;
    }
}

void TTimeSync::EndRun(bool succeeded, double offset, const QString& why)
{
    const std::lock_guard lock(m_mutex);
    m_state.status = succeeded ? Finished : Error;
    m_state.why = why;
    // A failed run keeps the last measured offset.
    if (succeeded) {
        m_state.offset = offset;
    }
}

void TTimeSync::Report(const TSyncOutcome& outcome)
{
    // Queued to this object: when it is destroyed first, Qt drops the call with it.
    QMetaObject::invokeMethod(
        this, [this, outcome] { OnRunEnded(outcome); }, Qt::QueuedConnection);
}

void TTimeSync::OnRunEnded(const TSyncOutcome& outcome)
{
    if (outcome.clockSet && m_onSynchronized) {
        try {
            m_onSynchronized();
        } catch (...) {
            // Recording the time is the callback's own business; the run's end is still reported.
        }
    }
    // Any success clears the hold. Only an automatic failure lengthens it, capped by the interval
    // from the last check.
    if (outcome.succeeded) {
        m_backoff.Reset();
    } else if (outcome.automatic) {
        m_backoff.Failed(m_clock.TickCount(), m_intervalHours);
    }
    m_automaticAwaited = false;
    Q_EMIT RunFinished();
}
