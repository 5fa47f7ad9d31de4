#pragma once

#include "app/autosave.h"
#include "app/exit_actions.h"
#include "config/section_cache.h"

#include <QObject>

class ActivityMonitor;
class PromptService;
class QWidget;
class TConfigStore;
class TStartOnce;
class TStatusLine;

// The program's life from the window's creation to its end: the activity monitor's reports, from now until the end
// begins; the saves of the document; and the end: the exit (menu, tray, the window's close button), a termination
// signal and the end of the desktop session, each running its actions before it saves.
class TLifeCycle : public QObject
{
    Q_OBJECT

public:
    // Who hears of a failed save: a person in the "Error" box, or only the log when nobody may be there to answer
    // (termination signals, the end of the desktop session). Every failure is logged (zentrova.save).
    enum class TSaveFailure
    {
        ShowBox,
        LogOnly
    };

    // started: the window's first showing has run, so the features have started what their actions end. A
    // successful save shows "Configuration saved" on statusLine. The end closes the window.
    TLifeCycle(TConfigStore& store, PromptService& prompts, ActivityMonitor& activity, TStatusLine& statusLine,
        const TStartOnce& started, QWidget& window);
    ~TLifeCycle() override;

    bool Save(TSaveFailure report = TSaveFailure::ShowBox);
    // The main tick's autosave step: saves on the Autosave interval.
    void CheckAutosave();
    // The exit: the exit actions, a save whose failure the "Error" box tells, and the end.
    void Exit();
    // The same, asking nothing; when an exit already waits in a box, nobody may be there to answer it: a last save
    // attempt and the end at once.
    void Terminate();
    // The desktop session is ending: the session-end actions and a save at once, asking nothing; the window may
    // close from now on. While an exit waits in a box, the same as Terminate.
    void SessionEnding();
    // The window's close button closes it now instead of hiding or minimizing it.
    bool Closing() const { return m_closing; }

    TExitActions& ExitActions() { return m_exitActions; }
    TSessionEndActions& SessionEndActions() { return m_sessionEndActions; }

Q_SIGNALS:
    // The end has begun: dialogs close without anything written, before the save.
    void Ending();
    // The program should leave its event loops (nested ones included) with status: 1 when a save failed since the
    // exit began, else 0. Emitted once.
    void Ended(int status);
    // The window has closed for the end, just before Ended.
    void Closed();

private:
    void End(TSaveFailure report);
    void Finish();

    TConfigStore& m_store;
    PromptService& m_prompts;
    ActivityMonitor& m_activity;
    TStatusLine& m_statusLine;
    const TStartOnce& m_started;
    QWidget& m_window;
    TAutosave m_autosave;
    TSectionCache<int> m_autosaveSetting;
    TExitActions m_exitActions;
    TSessionEndActions m_sessionEndActions;
    bool m_closing = false;
    bool m_exiting = false;
    bool m_exitSaveFailed = false; // a save since the exit began failed
    bool m_ended = false; // Ended has been emitted
};
