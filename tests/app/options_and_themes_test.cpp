// The themes: style sheets on the menu bar, its menus, the tray menu and the navigation bar only.
#include "app/main_form_fixture.h"
#include "app/ui/options_and_themes.h"

#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

using ThemesTest = FramePartsTest;

TEST_F(ThemesTest, ThemesGoOnTheBarsAndMenusOnly)
{
    // Theme 3 puts the sheet named Tristan2 on the bars, while the window itself gets no sheet.
    Start(Base + "<Theme>3</Theme>");
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("Tristan2"));
    EXPECT_FALSE(form->menuBar()->styleSheet().isEmpty());
    // The navigation bar and the tray menu carry the menu bar's sheet word for word.
    EXPECT_EQ(NavigationBar()->styleSheet(), form->menuBar()->styleSheet());
    EXPECT_EQ(Find<QMenu>(QStringLiteral("TrayPopup"))->styleSheet(), form->menuBar()->styleSheet());
    EXPECT_TRUE(form->styleSheet().isEmpty());
    // The menu bar's menus take its sheet; the pages do not.
    const auto styled = [](const QWidget* widget) {
        // A widget under a style sheet, its own or one inherited from a parent, gets Qt's
        // QStyleSheetStyle as its style, so the class name shows which widgets the sheet reached.
        return QByteArray(widget->style()->metaObject()->className()) == "QStyleSheetStyle";
    };
    EXPECT_TRUE(styled(form->menuBar()->findChild<QMenu*>(QStringLiteral("HelpMenu"))));
    EXPECT_TRUE(styled(Find<QMenu>(QStringLiteral("TrayPopup"))));
    EXPECT_FALSE(styled(Pages()));

    // Theme 0 clears the menu bar's sheet once ApplySettings runs.
    Settings().SetTheme(0);
    form->ApplySettings();
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("Default"));
    EXPECT_TRUE(form->menuBar()->styleSheet().isEmpty());
}

TEST_F(ThemesTest, AThemeOutsideTheTableKeepsTheCurrentOneSilently)
{
    Start(Base + "<Theme>7</Theme>");
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("OfficeXP"));
    // Setting 2 and then -1: -1 has no entry, so the bars keep Stripes and no prompt is shown.
    Settings().SetTheme(2);
    form->ApplySettings();
    Settings().SetTheme(-1);
    form->ApplySettings();
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("Stripes"));
    EXPECT_TRUE(prompts.shown.empty());
}
