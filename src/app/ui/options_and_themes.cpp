/*
 * Owns the Configuration dialog, built on first use, and applies theme style sheets to the widgets
 * given at construction. ApplyTheme remembers the applied theme's name in m_theme. That name both
 * skips repeated work and tells ApplyInitialTheme whether any theme has been applied yet.
 */
#include "app/ui/options_and_themes.h"

#include "app/ui/options_form.h"
#include "app/ui/themes.h"

#include <QMainWindow>

namespace {
// The theme index used when ApplyInitialTheme finds that no theme has been applied.
constexpr int InitialTheme = 1;
} // namespace

TOptionsAndThemes::TOptionsAndThemes(QMainWindow& window, std::vector<QWidget*> themed, TConfigStore& store,
    PromptService& prompts, std::function<void()> apply, std::function<void(const QString& topic)> showHelp,
    TAutostart* autostart)
    : QObject(&window)
    , m_window(window)
    , m_themed(std::move(themed))
    , m_store(store)
    , m_prompts(prompts)
    , m_apply(std::move(apply))
    , m_showHelp(std::move(showHelp))
    , m_autostart(autostart)
{
    setObjectName(QStringLiteral("OptionsAndThemes"));
}

void TOptionsAndThemes::ShowOptions()
{
    // Built once with the window as parent, so the window deletes it; later calls only reload the
    // controls and show it again.
    if (!m_options) {
        m_options = new TOptionsForm(m_store, m_prompts, m_apply, m_showHelp, &m_window, m_autostart);
    }
    m_options->ShowOptions(m_window);
}

void TOptionsAndThemes::ApplyTheme(int theme)
{
    const QString name = ThemeName(theme);
    // An empty name from ThemeName leaves the sheets as they are. The same name again skips
    // re-setting the sheet on every themed widget.
    if (name.isEmpty() || name == m_theme) {
        return;
    }
    const QString sheet = ThemeStyleSheet(name);
    for (QWidget* widget : m_themed) {
        widget->setStyleSheet(sheet);
    }
    m_theme = name;
}

void TOptionsAndThemes::ApplyInitialTheme()
{
    if (m_theme.isEmpty()) {
        ApplyTheme(InitialTheme);
    }
}

void TOptionsAndThemes::Close()
{
    // Only a showing dialog is rejected; its exec() in ShowOptions then returns.
    if (m_options && m_options->isVisible()) {
        m_options->reject();
    }
}
