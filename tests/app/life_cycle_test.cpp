// The life cycle: the activity reports from the start to the end, saves, the exit, termination signals and the end
// of the desktop session (through the frame, offscreen, with fakes).
#include "app/main_form_fixture.h"
#include "app/ui/life_cycle.h"
#include "support/recording_activity_monitor.h"

#include <QDir>
#include <QSignalSpy>

#include <utility>
#include <vector>

// Sixty ticks reach a save that fails on the blocked path. While its error box is open, 120 more
// ticks run and must not open a second box.
TEST_F(MainFormFixture, SaveFailureShowsTheErrorOnceWhileNestedTicksRun)
{
    Start(Defaults);
    form->show();
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    // A folder holding a file now sits where Config.xml was, so every save to it fails.
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    // whileOpen runs while a prompt is showing, standing in for ticks that arrive during a modal
    // box.
    prompts.whileOpen = [this] {
        for (int second = 0; second < 120; ++second) {
            mainTick->Tick();
        }
    };
    for (int second = 0; second < 60; ++second) {
        mainTick->Tick();
    }
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(prompts.shown[0].icon, PromptService::Icon::Error);
}

TEST_F(MainFormFixture, ActivityReportsSetTheirOwnTick)
{
    // The recorder replaces the fixture's monitor before Start, so the form reports to it.
    RecordingActivityMonitor recorder(activity, clock);
    activityInUse = &recorder;
    Start(Defaults);
    recorder.SetHook(); // as a work timer that asks for input does
    // The fake clock's tick is the value each report records.
    clock.tick = 5000;
    activity.Emit(ActivityMonitor::Mouse);
    EXPECT_EQ(recorder.lastMouseTick, 5000u);
    EXPECT_EQ(recorder.lastKeybTick, 0u);
    clock.tick = 7000;
    activity.Emit(ActivityMonitor::Keyboard);
    EXPECT_EQ(recorder.lastMouseTick, 5000u);
    EXPECT_EQ(recorder.lastKeybTick, 7000u);
    form->ExitProgram();
    EXPECT_FALSE(activity.EmitMouse()); // the end stops the reports
    form.reset();
}

TEST_F(MainFormFixture, SessionEndSavesWithoutAskingAndLetsTheProgramEnd)
{
    Start(Defaults);
    form->show();
    // A changed setting gives the save something the test can find in the written file.
    Settings().SetAutosave(3);
    form->SessionEnding();
    EXPECT_TRUE(prompts.shown.empty());
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<Autosave>3</Autosave>"));
    // After the session end, the close button closes the window instead of hiding it.
    EXPECT_TRUE(CloseButtonCloses());
    EXPECT_FALSE(form->isVisible()); // closing is no longer turned into hiding
}

TEST_F(MainFormFixture, SessionEndThatCannotSaveAsksNothing)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    form->SessionEnding(); // the failure goes to the log
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(CloseButtonCloses());
}

TEST_F(MainFormFixture, ExitAndSessionEndRunTheFeaturesActionsBeforeSavingOnceShown)
{
    Start(Defaults);
    QStringList done;
    const auto note = [this, &done](const char* name) {
        return [this, &done, name] {
            Settings().SetAutosave(done.size() + 5); // the save that follows must hold what the action wrote
            done << QString::fromLatin1(name);
        };
    };
    // Order numbers decide the run, not insertion order: 100, then 200 which throws, then 300. The
    // throw must not stop the later action.
    form->ExitActions().Add(TExitOrder(300), QStringLiteral("EndSounds"), note("sounds"));
    form->ExitActions().Add(TExitOrder(100), QStringLiteral("Alarms"), note("alarms"));
    form->ExitActions().Add(TExitOrder(200), QStringLiteral("Fails"), [] { throw std::runtime_error("x"); });
    form->SessionEndActions().Add(TSessionEndOrder(100), QStringLiteral("Work"), note("work"));

    form->SessionEnding(); // not yet shown: no feature has started anything
    EXPECT_TRUE(done.isEmpty());

    form->show();
    form->SessionEnding();
    EXPECT_EQ(done, QStringList { QStringLiteral("work") });
    form->ExitProgram();
    // The session end ran only work. The exit ran alarms and sounds, and the throwing action left
    // no name.
    EXPECT_EQ(done, (QStringList { QStringLiteral("work"), QStringLiteral("alarms"), QStringLiteral("sounds") }));
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Sounds ran with two names already listed, setting 2 + 5 = 7, so the save came after the last
    // action.
    EXPECT_TRUE(saved.readAll().contains("<Autosave>7</Autosave>"));
}

namespace {

// Filled by CollectSaveLog. It is a global because a message handler cannot capture.
std::vector<QString> g_saveLog;

void CollectSaveLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // Only messages of the save logging category are kept.
    if (context.category == QLatin1String("zentrova.save")) {
        g_saveLog.push_back(message);
    }
}

// Backup.xml as a folder that holds a file: nothing can be renamed over it.
void BlockBackup(const QString& folder)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Backup.xml/blocked")));
}

QByteArray ReadConfig(const QString& folder)
{
    QFile file(folder + QStringLiteral("/Config.xml"));
    // Empty when the file cannot be opened, so the contains checks simply fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(MainFormFixture, ExitWithAFailingBackupShowsTheBoxNamingItAndSavesTheDocument)
{
    Start(Defaults);
    form->show();
    BlockBackup(dir.path());
    Settings().SetAutosave(3);
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    form->ExitProgram();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("Cannot write the backup '%1/Backup.xml': Is a directory\n").arg(dir.path())))
        << prompts.shown[0].text.toStdString();
    // Besides naming the failing path and its error, the box warns that the backup is older.
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("the backup is older")));
    EXPECT_TRUE(ReadConfig(dir.path()).contains("<Autosave>3</Autosave>"));
    ASSERT_EQ(ended.size(), 1);
    // Status 1: the document was saved, but the failed backup still counts against the exit.
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
}

TEST_F(MainFormFixture, TerminationWithAFailingSaveAsksNothingLogsAndEndsWithStatusOne)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    g_saveLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectSaveLog);
    form->TerminateProgram();
    form->TerminateProgram(); // a second signal after the end changes nothing
    qInstallMessageHandler(previous);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(CloseButtonCloses());
    ASSERT_EQ(g_saveLog.size(), 1u);
    // The logged message ends with the document's path and the system's error text.
    EXPECT_TRUE(g_saveLog[0].endsWith(
        QStringLiteral("\nCannot write the document '%1/Config.xml': Is a directory").arg(dir.path())))
        << g_saveLog[0].toStdString();
}

TEST_F(MainFormFixture, TerminationSavingWellEndsWithStatusZero)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    form->TerminateProgram();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(ReadConfig(dir.path()).contains("<Autosave>3</Autosave>"));
}

TEST_F(MainFormFixture, TerminationRequestWhileTheExitsBoxIsOpenEndsAfterALastSave)
{
    struct Case
    {
        const char* name;
        void (TMainForm::*request)();
    };
    // Both a termination signal and a session end are tried as the request that arrives during the
    // exit's error box.
    for (const Case& row :
        { Case { "Signal", &TMainForm::TerminateProgram }, Case { "SessionEnd", &TMainForm::SessionEnding } }) {
        SCOPED_TRACE(row.name);
        Start(Defaults);
        form->show();
        prompts.shown.clear();
        QFile::remove(dir.path() + QStringLiteral("/Backup.xml")); // the last row's
        BlockBackup(dir.path());
        Settings().SetAutosave(3);
        QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
        bool opened = false;
        bool endedWhileOpen = false;
        // Simulates the request arriving while the exit's error box is open.
        prompts.whileOpen = [&] {
            // Nobody answers the box; the backup can be written again by now and the document changed meanwhile.
            if (std::exchange(opened, true)) {
                return; // a second box would fail the count below
            }
            ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/Backup.xml")).removeRecursively());
            Settings().SetAutosave(4);
            (form.get()->*row.request)();
            // The request must end the program from inside the box, before the exit resumes.
            endedWhileOpen = ended.size() == 1;
        };
        form->ExitProgram();
        prompts.whileOpen = nullptr;
        EXPECT_TRUE(endedWhileOpen);
        EXPECT_EQ(prompts.shown.size(), 1u);
        ASSERT_EQ(ended.size(), 1); // once, though the exit went on after its box
        EXPECT_EQ(ended.at(0).at(0).toInt(), 1); // the exit's own save failed, though the last attempt did not
        // 4 is the value set inside the box, so the last save ran after that change.
        EXPECT_TRUE(ReadConfig(dir.path()).contains("<Autosave>4</Autosave>"));
        QFile backup(dir.path() + QStringLiteral("/Backup.xml"));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_TRUE(backup.readAll().contains("<Autosave>3</Autosave>")); // what the first save wrote
    }
}

TEST_F(MainFormFixture, TerminationWhileAnAutosavesBoxIsOpenEndsWithoutAnotherBox)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(1);
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    // Terminates only while nothing has ended yet, so a later box would not send the request
    // again.
    prompts.whileOpen = [&] {
        if (ended.isEmpty()) {
            form->TerminateProgram();
        }
    };
    // Sixty ticks reach the autosave, whose failing save opens the one box.
    for (int second = 0; second < 60; ++second) {
        mainTick->Tick();
    }
    prompts.whileOpen = nullptr;
    EXPECT_EQ(prompts.shown.size(), 1u); // the autosave's; the exit's failure went to the log only
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
}
