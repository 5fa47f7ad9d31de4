#include "app/ui/life_cycle.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "app/start_once.h"
#include "app/status_line.h"
#include "platform/activity_monitor.h"
#include "platform/prompt.h"

#include <QWidget>

TLifeCycle::TLifeCycle(TConfigStore& store, PromptService& prompts, ActivityMonitor& activity, TStatusLine& statusLine,
    const TStartOnce& started, QWidget& window)
    : QObject(&window)
    , m_store(store)
    , m_prompts(prompts)
    , m_activity(activity)
    , m_statusLine(statusLine)
    , m_started(started)
    , m_window(window)
    , m_autosave([this] { Save(); })
{
    setObjectName(QStringLiteral("LifeCycle"));
    // The frame wants no reports itself; naming where they go lets what stands between (the work timers' recorder)
    // note them. The work timers hook the monitor while one of them asks for input.
    m_activity.SetMainWindow([](int) {});
}

TLifeCycle::~TLifeCycle()
{
    m_activity.UnsetHook();
}

bool TLifeCycle::Save(TSaveFailure report)
{
    const QString error = m_store.Save();
    if (error.isEmpty()) {
        m_statusLine.ShowStatusText(QStringLiteral("Configuration saved"));
        return true;
    }
    qCWarning(lcSave).noquote() << error;
    m_exitSaveFailed = m_exitSaveFailed || m_exiting; // known before the box, for an end requested while it is open
    if (report == TSaveFailure::ShowBox) {
        m_prompts.Ask(QStringLiteral("Error"), error, PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
    return false;
}

void TLifeCycle::CheckAutosave()
{
    m_autosave.CheckAutosave([this] {
        return m_autosaveSetting.Get([this] { return m_store.Config().Configuration(); },
            [](const TXMLConfigurationType& section) { return section.Autosave(); });
    });
}

void TLifeCycle::Exit()
{
    End(TSaveFailure::ShowBox);
}

void TLifeCycle::Terminate()
{
    if (m_ended) {
        return;
    }
    if (m_exiting) {
        qCWarning(lcSave) << "asked to end while the exit waits in a box: ending after a last save attempt";
        Save(TSaveFailure::LogOnly);
        Finish();
        return;
    }
    End(TSaveFailure::LogOnly);
}

void TLifeCycle::End(TSaveFailure report)
{
    if (m_exiting) {
        return;
    }
    m_exiting = true;
    m_activity.UnsetHook();
    if (m_started.Done()) {
        m_exitActions.Run();
    }
    Q_EMIT Ending();
    Save(report);
    Finish();
}

void TLifeCycle::Finish()
{
    m_closing = true;
    m_window.close();
    Q_EMIT Closed();
    // A termination request answered while this exit's box was open has ended the program already.
    if (!m_ended) {
        m_ended = true;
        Q_EMIT Ended(m_exitSaveFailed ? 1 : 0);
    }
}

void TLifeCycle::SessionEnding()
{
    if (m_exiting) {
        Terminate();
        return;
    }
    m_closing = true;
    if (m_started.Done()) {
        m_sessionEndActions.Run();
    }
    // Nothing can be asked while the session ends; the log is all that can tell of a failure.
    Save(TSaveFailure::LogOnly);
}
