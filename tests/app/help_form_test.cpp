/*
 * Tests THelpForm on its own, without a main window. Every built-in topic opens with its title,
 * and searches open their first result. The contents list follows links and history, and theme
 * style sheets parse cleanly. A message handler installed for each test collects everything above
 * info level, so tests can require that nothing was logged. SetUp clears the list and TearDown
 * restores the previous handler.
 */
#include "app/ui/help_form.h"

#include "app/ui/themes.h"
#include "support/test_application.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTextBrowser>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Shared by the handler and the tests. It is a global because a plain function pointer handler
// cannot capture.
QStringList warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The offscreen platform says what it cannot do (raise a window, grab...); that is no fault of ours.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("This plugin does not support"))) {
        warnings << message;
    }
}

struct HelpFormTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }
    void SetUp() override
    {
        warnings.clear();
        previous = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override { qInstallMessageHandler(previous); }
    // Kept so TearDown restores whatever handler was installed before, not the default.
    QtMessageHandler previous = nullptr;
};

TEST_F(HelpFormTest, EveryTopicOpensWithItsTitleAndNoWarning)
{
    THelpForm help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Zentrova Help"));
    // Seven topics are built in, and the loop opens each by name.
    ASSERT_EQ(help.Topics().size(), 7u);
    for (const THelpTopic& topic : help.Topics()) {
        help.ShowTopic(topic.name);
        EXPECT_EQ(help.CurrentTopic(), topic.name);
        EXPECT_FALSE(topic.title.isEmpty()) << topic.name.toStdString();
        // The rendered text must begin with the topic's title.
        EXPECT_TRUE(help.Browser()->toPlainText().startsWith(topic.title)) << topic.name.toStdString();
    }
    EXPECT_TRUE(help.isMaximized());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HelpFormTest, AQuestionFindsItsTopicsAndOpensTheFirst)
{
    THelpForm help;
    help.Search(QStringLiteral("Autostart"));
    EXPECT_EQ(help.CurrentTopic(), QStringLiteral("Config.htm"));
    EXPECT_GE(help.Results()->count(), 1);
    help.Search(QStringLiteral("snooze minutes"));
    EXPECT_EQ(help.CurrentTopic(), QStringLiteral("Alarms_Screen.htm"));
    help.Search(QStringLiteral("qwertzuiop"));
    EXPECT_EQ(help.Results()->count(), 0);
    EXPECT_EQ(help.ResultText()->text(), QStringLiteral("No topics found."));
}

TEST_F(HelpFormTest, TheContentsMarkTheShownTopicAndResultsWaitForASearch)
{
    THelpForm help;
    const auto marked = [&help] {
        const QListWidgetItem* item = help.Contents()->currentItem();
        // An item counts as marked only when it is current and selected. Its user data holds the
        // topic's file name.
        return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
    };
    for (const THelpTopic& topic : help.Topics()) {
        help.ShowTopic(topic.name);
        EXPECT_EQ(marked(), topic.name);
    }
    EXPECT_FALSE(help.Results()->isVisible());
    EXPECT_FALSE(help.ResultText()->isVisible());

    help.ShowTopic(QStringLiteral("What_is_Zentrova.htm"));
    help.Browser()->setSource(QUrl(QStringLiteral("Alarms_Screen.htm"))); // as a link does
    EXPECT_EQ(marked(), QStringLiteral("Alarms_Screen.htm"));
    help.Browser()->backward();
    EXPECT_EQ(marked(), QStringLiteral("What_is_Zentrova.htm"));
    // An unknown topic clears the mark instead of leaving the previous topic marked.
    help.ShowTopic(QStringLiteral("Nothing.htm"));
    EXPECT_EQ(marked(), QString());

    help.Search(QStringLiteral("snooze minutes"));
    EXPECT_TRUE(help.Results()->isVisible());
    EXPECT_TRUE(help.ResultText()->isVisible());
    EXPECT_EQ(marked(), QStringLiteral("Alarms_Screen.htm"));
}

TEST_F(HelpFormTest, LinksBetweenTopicsAndBackAndForward)
{
    THelpForm help;
    help.ShowTopic(QStringLiteral("What_is_Zentrova.htm"));
    help.Browser()->setSource(QUrl(QStringLiteral("Config.htm")));
    EXPECT_EQ(help.CurrentTopic(), QStringLiteral("Config.htm"));
    help.Browser()->backward();
    EXPECT_EQ(help.CurrentTopic(), QStringLiteral("What_is_Zentrova.htm"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HelpFormTest, EveryThemeSheetParsesWithoutWarning)
{
    // Themes 0 to 3: only theme 0 has an empty sheet, and index 4 has no name at all.
    for (int theme = 0; theme < 4; ++theme) {
        const QString sheet = ThemeStyleSheet(ThemeName(theme));
        EXPECT_EQ(sheet.isEmpty(), theme == 0) << theme;
        QToolBar bar;
        QMenu menu;
        bar.addAction(QStringLiteral("item"))->setCheckable(true);
        menu.addAction(QStringLiteral("item"));
        menu.addSeparator();
        bar.setStyleSheet(sheet);
        menu.setStyleSheet(sheet);
        bar.show();
        // Showing and grabbing force polish and paint, which is where a bad sheet reports its
        // parse warnings.
        menu.show();
        QApplication::processEvents();
        (void)bar.grab();
        (void)menu.grab();
    }
    EXPECT_EQ(ThemeName(4), QString());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
