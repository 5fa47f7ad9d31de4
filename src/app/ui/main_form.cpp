#include "app/ui/main_form.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "app/first_show.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/ui/main_menus.h"
#include "app/ui/page_control.h"
#include "platform/activity_monitor.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "widgets/artwork.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace {
constexpr std::uint32_t MainTickInterval = 1000;
}

TMainForm::TMainForm(const TMainFormServices& services, std::vector<std::unique_ptr<TFeaturePage>> pages,
    bool startMinimized, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_statusLine(services.clock)
    , m_autosave([this] { SaveConfiguration(); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zentrova"));
    setWindowIcon(Artwork::ProgramIcon());
    resize(615, 421);
    setMinimumSize(585, 410);

    m_pages = new TPageControl(std::move(pages), this);
    setCentralWidget(m_pages);
    connect(m_pages, &TPageControl::Switched, this,
        [this](int index) { m_services.store.Config().Configuration().SetLastActivePage(index); });
    connect(m_pages, &TPageControl::TasksMayHaveChanged, this, &TMainForm::UpdatePageTasks);
    m_menus = new TMainMenus(*this, m_pages->PageActions());
    PlugCommand(TCommand::MainWindow, [this] { ShowMainWindow(); });
    PlugCommand(TCommand::Exit, [this] { ExitProgram(); });
    CreateStatusBar();
    CreateTrayIcon();
    AddOwnSteps();

    m_services.activity.SetMainWindow([this](int kind) { OnActivity(kind); });
    m_services.activity.SetHook();

    ApplySettings();

    if (startMinimized) {
        try {
            m_startsHidden = m_services.store.Config().Configuration().MinimizeOnStartup() != 0;
        } catch (const std::exception& error) {
            qCWarning(lcTick) << "MinimizeOnStartup cannot be read:" << error.what();
        }
    }
}

TMainForm::~TMainForm()
{
    m_services.activity.UnsetHook();
    // The base class hides the pages while it takes the window down; their tasks need no news of that.
    disconnect(m_pages, nullptr, this, nullptr);
}

void TMainForm::CreateStatusBar()
{
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("StatusText"));
    statusBar()->setObjectName(QStringLiteral("TheStatusBar"));
    statusBar()->addWidget(text, 1);
    connect(&m_statusLine, &TStatusLine::TextChanged, text, &QLabel::setText);
}

void TMainForm::CreateTrayIcon()
{
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setToolTip(QStringLiteral("Zentrova"));
    m_tray->setContextMenu(m_menus->TrayMenu());
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            ShowMainWindow();
        }
    });
    m_tray->show();
}

void TMainForm::AddOwnSteps()
{
    m_services.mainTick.SetReport([this](const QString& text) { ShowStatusText(text); });
    m_services.mainTick.Add(
        TTickOrder::CheckAutosave, MakeTickStep(QStringLiteral("CheckAutosave"), [this] { CheckAutosave(); }));
    m_services.mainTick.Add(TTickOrder::ExpireStatusText,
        MakeTickStep(QStringLiteral("ExpireStatusText"), [this] { m_statusLine.ExpireStatusText(); }));
    TFirstShowActions& firstShow = m_services.firstShow;
    firstShow.Add(TFirstShowOrder::HideTabs, QStringLiteral("HideTabs"), [this] { m_pages->tabBar()->hide(); });
    firstShow.Add(
        TFirstShowOrder::SelectInitialPage, QStringLiteral("SelectInitialPage"), [this] { SelectInitialPage(); });
    firstShow.Add(TFirstShowOrder::RegisterTasks, QStringLiteral("RegisterTasks"), [this] { RegisterTasks(); });
}

void TMainForm::PlugCommand(TCommand command, std::function<void()> handler)
{
    m_menus->PlugCommand(command, std::move(handler));
}

void TMainForm::PlugHelpTopics(std::function<void(const QString& topic)> handler)
{
    m_pages->SetHelpHandler(std::move(handler));
}

QToolBar* TMainForm::NavigationBar() const
{
    return m_menus->NavigationBar();
}

void TMainForm::ApplySettings()
{
    try {
        if (m_services.applyFeatureSettings) {
            m_services.applyFeatureSettings();
        }
        const TXMLConfigurationType settings = m_services.store.Config().Configuration();
        m_minimizeToTray = settings.MinimizeToTray() != 0;
        NavigationBar()->setVisible(settings.NavigationBar() != 0);
        statusBar()->setVisible(settings.StatusBar() != 0);
    } catch (const std::exception& error) {
        m_services.prompts.Ask(QStringLiteral("Error"),
            QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")
                + QString::fromUtf8(error.what()),
            PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_startOnce.Run([this] { m_services.firstShow.Run(); });
    UpdatePageTasks();
}

void TMainForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    UpdatePageTasks();
}

void TMainForm::SelectInitialPage()
{
    const TXMLConfigurationType settings = m_services.store.Config().Configuration();
    int index = 0;
    try {
        index = settings.StoreLastActive() != 0 ? settings.LastActivePage() : 0;
    } catch (const std::exception& error) {
        qCWarning(lcTick) << "the last page cannot be read:" << error.what();
    }
    SwitchPage(index >= 0 && index < m_pages->PageCount() ? index : 0);
}

void TMainForm::SwitchPage(int index)
{
    m_pages->Switch(index);
}

void TMainForm::RegisterTasks()
{
    m_pages->RegisterTasks(m_services.scheduler);
    m_services.scheduler.AddTask(MainTickInterval, true, [this] { MainTick(); });
    UpdatePageTasks();
}

void TMainForm::UpdatePageTasks()
{
    m_pages->UpdateTasks(isVisible() && !isMinimized());
}

void TMainForm::MainTick()
{
    m_services.mainTick.Tick();
}

void TMainForm::CheckAutosave()
{
    m_autosave.CheckAutosave([this] { return m_services.store.Config().Configuration().Autosave(); });
}

bool TMainForm::SaveConfiguration()
{
    const QString error = m_services.store.Save();
    if (error.isEmpty()) {
        ShowStatusText(QStringLiteral("Configuration saved"));
        return true;
    }
    m_services.prompts.Ask(QStringLiteral("Error"), error, PromptService::Icon::Error, PromptService::Buttons::Ok);
    return false;
}

void TMainForm::ShowStatusText(const QString& text)
{
    m_statusLine.ShowStatusText(text);
}

void TMainForm::ShowMainWindow()
{
    if (!isVisible()) {
        // Hidden to the tray from a minimize: come back as a normal window, not as an icon.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void TMainForm::OnActivity(int kind)
{
    if (kind == ActivityMonitor::Mouse) {
        m_lastMouseTick = m_services.clock.TickCount();
    } else {
        m_lastKeybTick = m_services.clock.TickCount();
    }
}

void TMainForm::ExitProgram()
{
    if (m_exiting) {
        return;
    }
    m_exiting = true;
    m_services.activity.UnsetHook();
    if (Initialized()) {
        m_exitActions.Run();
    }
    SaveConfiguration();
    m_closing = true;
    close();
    m_tray->hide();
    Q_EMIT ProgramEnded();
}

void TMainForm::SessionEnding()
{
    m_closing = true;
    if (m_exiting) {
        return;
    }
    if (Initialized()) {
        m_sessionEndActions.Run();
    }
    // Nothing can be asked while the session ends; the log is all that can tell of a failure.
    if (const QString error = m_services.store.Save(); !error.isEmpty()) {
        qCWarning(lcSave).noquote() << "saving at the end of the session failed:" << error;
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_minimizeToTray) {
        hide();
    } else {
        ExitProgram();
    }
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    UpdatePageTasks();
    if (isMinimized() && m_minimizeToTray && !m_closing) {
        // The minimized state stays while the window is hidden: clearing it now would map the window again.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) {
                hide();
            }
        });
    }
}
