// The autostart entry follows the setting; a failure is logged at start and shown after the options dialog's OK.
#include "app/config_store.h"
#include "app/main_form_fixture.h"
#include "app/ui/autostart.h"
#include "support/fake_auto_starter.h"
#include "support/fake_prompt_service.h"

#include <QFile>
#include <QTemporaryDir>

using AutostartInTheFrame = FramePartsTest;

TEST(Autostart, WritesOrRemovesTheEntryAndReportsAFailureOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        QByteArray setting;
        QString failure;
        bool report;
        QStringList calls;
        QString shown; // empty: no box
    };
    const QString written = QStringLiteral("register Zentrova 1 minimize");
    const QString removed = QStringLiteral("unregister Zentrova 1");
    const Case cases[] = {
        { "on", "1", {}, true, { written }, {} },
        { "off", "0", {}, true, { removed }, {} },
        { "any other number counts as on", "2", {}, true, { written }, {} },
        { "unreadable: the entry stays as it is", "x", {}, true, {}, {} },
        { "failing, reported", "1", QStringLiteral("no room"), true, { written },
            QStringLiteral("The autostart entry could not be written: no room") },
        { "failing removal, reported", "0", QStringLiteral("busy"), true, { removed },
            QStringLiteral("The autostart entry could not be removed: busy") },
        { "failing at start: only logged", "1", QStringLiteral("no room"), false, { written }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile file(dir.path() + QStringLiteral("/Config.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray document
            = "<Config><Configuration><AutoStart>" + c.setting + "</AutoStart></Configuration></Config>";
        ASSERT_EQ(file.write(document), document.size());
        file.close();
        TConfigStore store(dir.path() + QLatin1Char('/'));
        store.Load();
        FakeAutoStarter starter;
        starter.failure = c.failure;
        FakePromptService prompts;
        TAutostart(starter, store, prompts).Apply(c.report);
        EXPECT_EQ(starter.calls, c.calls);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
            EXPECT_EQ(prompts.shown[0].text, c.shown);
        }
    }
}

TEST_F(AutostartInTheFrame, AutostartFollowsTheSettingAndIsSilentAtStart)
{
    autoStarter.failure = QStringLiteral("no room");
    Start(Base + "<AutoStart>0</AutoStart>");
    EXPECT_EQ(autoStarter.calls, QStringList { QStringLiteral("unregister Zentrova 1") });
    EXPECT_TRUE(prompts.shown.empty());
    Settings().SetAutoStart(1);
    form->ApplySettings(true);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The autostart entry could not be written: no room"));
    Settings().SetAutoStart(0);
    form->ApplySettings(true);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("The autostart entry could not be removed: no room"));
}
