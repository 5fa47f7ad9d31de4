// The autostart entry holds the choice: a start never touches it, the options dialog shows it and changes it only
// when the user changes the box; a failure is shown in the "Error" box.
#include "app/main_form_fixture.h"
#include "app/ui/autostart.h"
#include "platform/linux/xdg_auto_starter.h"
#include "support/fake_auto_starter.h"
#include "support/fake_prompt_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using AutostartInTheFrame = FramePartsTest;

TEST(Autostart, WritesOrRemovesTheEntryAndReportsAFailure)
{
    // on is the state asked for, failure is the text the fake returns, call is the one call it
    // must record and shown is the expected message.
    struct Case
    {
        const char* name;
        bool on;
        QString failure;
        QString call;
        QString shown; // empty: no box
    };
    const QString written = QStringLiteral("register Zentrova 1 --minimized");
    const QString removed = QStringLiteral("unregister Zentrova 1");
    const Case cases[] = {
        { "on", true, {}, written, {} },
        { "off", false, {}, removed, {} },
        { "failing", true, QStringLiteral("no room"), written,
            QStringLiteral("The autostart entry could not be written: no room") },
        { "failing removal", false, QStringLiteral("busy"), removed,
            QStringLiteral("The autostart entry could not be removed: busy") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAutoStarter starter;
        // The fake starts in the other state so Set has something to change; on a failure IsOn
        // keeps that old state, hence !c.on in the expectation.
        starter.on = !c.on;
        starter.failure = c.failure;
        FakePromptService prompts;
        TAutostart autostart(starter, prompts);
        autostart.Set(c.on);
        EXPECT_EQ(starter.calls, QStringList { c.call });
        EXPECT_EQ(autostart.IsOn(), c.failure.isEmpty() ? c.on : !c.on);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            // A failure shows exactly one box, captioned Error, whose text names the action and
            // the fake's reason.
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
            EXPECT_EQ(prompts.shown[0].text, c.shown);
        }
    }
}

// For a value of 0, 1 or the unparseable x, showing the form at start and applying the settings
// must record no call on the fake starter.
TEST_F(AutostartInTheFrame, AStartNeverTouchesTheEntryWhateverTheDocumentSays)
{
    for (const QByteArray setting : { "0", "1", "x" }) {
        SCOPED_TRACE(setting.toStdString());
        autoStarter.calls.clear();
        Start(Base + "<AutoStart>" + setting + "</AutoStart>", true);
        form->ShowAtStart();
        form->ApplySettings();
        EXPECT_TRUE(autoStarter.calls.isEmpty()) << autoStarter.calls.join(QLatin1Char(',')).toStdString();
    }
}

// The real entry, as the desktop's startup tools left it, stays byte for byte through a start and an Exit.
TEST_F(AutostartInTheFrame, AnEntryTheDesktopWroteIsByteIdenticalAfterAStartAndExit)
{
    // One plain entry and one already marked Hidden with the older minimize argument; each must
    // come back unchanged after starts with both settings.
    const QByteArray entries[] = {
        "[Desktop Entry]\nType=Application\nName=Zentrova\nExec=/usr/bin/zentrova\n",
        "[Desktop Entry]\nType=Application\nName=Zentrova\nExec=/usr/bin/zentrova minimize\nHidden=true\n",
    };
    for (const QByteArray& entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        QTemporaryDir configHome;
        const QString folder = configHome.path() + QStringLiteral("/autostart");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/zentrova.desktop");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(entry), entry.size());
        file.close();
        // The real starter works inside the temporary config home; autoStarterInUse points at it
        // for these starts and goes back to the fake once the form is gone.
        XdgAutoStarter starter(folder, configHome.path() + QStringLiteral("/system"), QStringLiteral("/opt/zentrova"));
        autoStarterInUse = &starter;
        for (const QByteArray setting : { "0", "1" }) {
            Start(Base + "<AutoStart>" + setting + "</AutoStart>", true);
            form->ShowAtStart();
            // ExitProgram runs before the file is reread, so anything written at exit would show
            // as a byte difference.
            form->ExitProgram();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), entry);
            file.close();
        }
        // The form is reset while the local starter still exists, before the pointer goes back to
        // the fake.
        form.reset();
        autoStarterInUse = &autoStarter;
    }
}
