#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class PromptService;
class QMainWindow;
class QWidget;
class TAutostart;
class TConfigStore;
class TOptionsForm;

// The Configuration dialog (built at first use and kept) and the themes: style sheets on the menu bar (and with it
// its menus), the tray menu and the navigation bar only, since a sheet on the whole window would slow down every
// page's showing.
class TOptionsAndThemes : public QObject
{
    Q_OBJECT

public:
    // themed: what takes the theme's sheet. apply: puts the settings into effect after the dialog's OK. showHelp:
    // opens a help topic. autostart: the desktop's autostart entry the dialog shows and changes; may be null.
    TOptionsAndThemes(QMainWindow& window, std::vector<QWidget*> themed, TConfigStore& store, PromptService& prompts,
        std::function<void()> apply, std::function<void(const QString& topic)> showHelp,
        TAutostart* autostart = nullptr);

    // Shows the dialog modally over the main window; does nothing while it is showing.
    void ShowOptions();
    // Sets the theme of the document's index; an index outside the themes keeps the current one silently.
    void ApplyTheme(int theme);
    // When the settings have chosen no theme (yet), the bars get "OfficeXP".
    void ApplyInitialTheme();
    // Closes the dialog without writing anything, as the program ends: only its OK writes.
    void Close();

private:
    QMainWindow& m_window;
    std::vector<QWidget*> m_themed;
    TConfigStore& m_store;
    PromptService& m_prompts;
    std::function<void()> m_apply;
    std::function<void(const QString& topic)> m_showHelp;
    TAutostart* m_autostart;
    TOptionsForm* m_options = nullptr; // the window's child
    QString m_theme;
};
