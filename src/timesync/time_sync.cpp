#include "timesync/time_sync.h"

#include "platform/clock.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_server.h"

#include <stdexcept>

TTimeSync::TTimeSync(const Clock& clock, std::unique_ptr<TimeServer> server, TSettings settings,
    TServerSelector selectServer, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_query(std::move(server))
    , m_settings(std::move(settings))
    , m_selectServer(std::move(selectServer))
    , m_worker([this](TSyncCommand command) { Run(command); })
{
    connect(&m_worker, &TSyncThread::RunEnded, this, &TTimeSync::OnRunEnded, Qt::QueuedConnection);
}

TTimeSync::~TTimeSync()
{
    m_worker.Stop();
}

void TTimeSync::RequestGetTime()
{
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
    const QString setting = m_settings().Host();
    std::optional<SntpServer> server = ParseSntpServer(setting);
    {
        const std::lock_guard lock(m_mutex);
        m_serverSetting = setting;
        m_server = std::move(server);
        m_automatic = automatic;
    }
    m_worker.Post(command);
}

void TTimeSync::SetOnSynchronized(std::function<void()> callback)
{
    m_onSynchronized = std::move(callback);
}

void TTimeSync::CheckSyncSchedule()
{
    const TXMLTimeSyncType settings = m_settings();
    const double age = SyncAge(settings, m_clock.LocalNow());
    m_lastSyncText = ::LastSyncText(age);
    m_intervalHours = SyncIntervalHours(settings.SyncFrequency());
    m_nextSyncText = ::NextSyncText(m_intervalHours, age);
    if (SyncIsDue(m_intervalHours, age) && !m_automaticAwaited && m_backoff.Allows(m_clock.TickCount())) {
        m_automaticAwaited = true;
        Request(TSyncCommand::Synchronize, true);
    }
}

TSyncState TTimeSync::State() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

void TTimeSync::Run(TSyncCommand command)
{
    QString setting;
    std::optional<SntpServer> server;
    BeginRun(setting, server);
    double serverTime = 0;
    QString why;
    if (!Query(setting, server, serverTime, why)) {
        EndRun(false, 0, why);
        return;
    }
    if (command == TSyncCommand::GetTime) {
        EndRun(true, m_clock.LocalNow() - serverTime, QString());
        return;
    }
    if (!SetClock(serverTime, why)) {
        EndRun(false, 0, why);
        return;
    }
    EndRun(true, 0, QString());
    m_worker.RunOnOwnerThread([this] {
        if (m_onSynchronized) {
            m_onSynchronized();
        }
    });
}

void TTimeSync::BeginRun(QString& setting, std::optional<SntpServer>& server)
{
    const std::lock_guard lock(m_mutex);
    m_state.status = Started;
    m_state.why.clear();
    m_runWasAutomatic = m_automatic;
    setting = m_serverSetting;
    server = m_server;
}

bool TTimeSync::Query(const QString& setting, const std::optional<SntpServer>& server, double& serverTime, QString& why)
{
    if (!server) {
        why = QStringLiteral("The time server \"%1\" in Config.xml (TimeSync/Host) is not a host name or host:port.")
                  .arg(setting);
        return false;
    }
    try {
        if (m_selectServer) {
            m_selectServer(*server);
        }
        serverTime = m_query->QueryServerTime();
    } catch (const std::exception& error) {
        why = QString::fromUtf8(error.what());
        return false;
    }
    if (serverTime == 0) {
        why = QStringLiteral("No usable reply from the time server %1.").arg(server->host);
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
    if (succeeded) {
        m_state.offset = offset;
    }
    m_runSucceeded = succeeded;
}

void TTimeSync::OnRunEnded()
{
    bool automatic = false;
    bool succeeded = false;
    {
        const std::lock_guard lock(m_mutex);
        automatic = m_runWasAutomatic;
        succeeded = m_runSucceeded;
    }
    if (succeeded) {
        m_backoff.Reset();
    } else if (automatic) {
        m_backoff.Failed(m_clock.TickCount(), m_intervalHours);
    }
    m_automaticAwaited = false;
    Q_EMIT RunFinished();
}
