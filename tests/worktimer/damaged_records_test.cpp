// A work timer with a value that cannot be read stays byte-identical through every automatic step: the first
// showing, the count, the rule, the icons, the end of the session and the exit; the healthy timers beside it are
// counted as usual, and the user is told once.
#include "page_fixture.h"

#include "app/status_line.h"

namespace {

QByteArray Leaf(const QByteArray& name, const QByteArray& value)
{
    if (value.isEmpty()) {
        return "<" + name + "/>";
    }
    return "<" + name + ">" + value + "</" + name + ">";
}

// A project as the program writes it, watching "make".
QByteArray Timer(const QByteArray& title, const QByteArray& kind, const QByteArray& keyboard, const QByteArray& status,
    const QByteArray& worked, const QByteArray& total)
{
    return "<Project><Title>" + title + "</Title>" + Leaf("Kind", kind) + Leaf("MouseActivity", "0")
        + Leaf("KeybActivity", keyboard) + Leaf("Status", status) + Leaf("TimeWorked", worked) + Leaf("TimeNow", total)
        + "<ProgramsRunning><Name>make</Name></ProgramsRunning><WorkSessions/>" + "<ProgramsNotRunning/></Project>";
}

const struct
{
    const char* proves;
    QByteArray record;
} DamagedTimers[] = {
    { "an empty Status is not made 0 at the start", Timer("Status", "0", "0", "", "5", "100") },
    { "a running timer whose session count cannot be read is not stopped", Timer("Worked", "0", "0", "1", "x", "100") },
    { "a running timer whose total cannot be read records no session", Timer("Log", "0", "0", "1", "5", "12x") },
    { "an automatic timer whose total cannot be read is not started", Timer("Build", "1", "0", "0", "0", "12x") },
    { "a running automatic timer whose activity flag cannot be read is not stopped",
        Timer("Keys", "1", "yes", "1", "3", "50") },
    { "a timer whose kind cannot be read", Timer("Kind", "auto", "0", "0", "0", "0") },
};

} // namespace

TEST_F(WorkTimerPageFixture, DamagedTimersStayByteIdenticalWhileHealthyOnesCount)
{
    QByteArray projects = Timer("Compile", "1", "0", "0", "0", "0") + Timer("Writing", "0", "0", "1", "2", "10");
    for (const auto& damaged : DamagedTimers) {
        projects += damaged.record;
    }
    ASSERT_TRUE(Load(Document(projects)));
    const QByteArray loaded = store.Document().Markup();
    Build(false);
    QStringList shown;
    QObject::connect(&Status(), &TStatusLine::TextChanged, [&shown](const QString& text) {
        if (!text.isEmpty()) {
            shown << text;
        }
    });
    form->show(); // the first showing stops every timer
    Select(2); // the panel reads the damaged timer too
    processes.names = { "make" };
    for (int i = 0; i < 8; ++i) {
        Tick();
    }
    processes.names = {};
    for (int i = 0; i < 12; ++i) {
        Tick();
    }
    timer->RecordWorkSessions();
    timer->StopRunningProjects();

    const QByteArray markup = store.Document().Markup();
    for (const auto& damaged : DamagedTimers) {
        ASSERT_TRUE(loaded.contains(damaged.record)) << damaged.proves;
        EXPECT_TRUE(markup.contains(damaged.record)) << damaged.proves;
    }
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1); // make ran for 8 ticks
    const TXMLASessionType session = Project(0).WorkSessions().Items(0);
    EXPECT_EQ(std::lround((session.Finished() - session.Started()) * 86400), 8);
    EXPECT_EQ(Project(0).TimeNow(), 8);
    EXPECT_EQ(Project(1).Status(), 0);
    EXPECT_EQ(Project(1).WorkSessions().Count(), 1);
    // Each step says so once, naming the first timer it left alone.
    const QString prefix = QStringLiteral("The configuration file 'config.xml' contains invalid data! ");
    EXPECT_EQ(shown.filter(QStringLiteral("The work timer")).join(u'\n').toStdString(),
        (QStringList { prefix
                 + QStringLiteral("The work timer 'Worked' is not counted: its TimeWorked 'x' is not a valid integer "
                                  "value (and 2 more timers)"),
             prefix
                 + QStringLiteral("The work timer 'Build' is not started or stopped by its rule: its TimeNow '12x' is "
                                  "not a valid integer value (and 2 more timers)") })
            .join(u'\n')
            .toStdString());
}
