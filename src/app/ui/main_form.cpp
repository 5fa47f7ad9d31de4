#include "app/ui/main_form.h"

#include "app/config_store.h"
#include "app/scheduler.h"
#include "app/ui/artwork.h"
#include "app/ui/da_panel.h"
#include "config/config_error.h"
#include "platform/activity_monitor.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_sync.h"
#include "timesync/ui/time_sync_page.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

struct PageInfo
{
    const char* objectName;
    const char* caption;
    const char* title;
    const char* subtitle;
    Artwork::Picture picture;
};

const std::array<PageInfo, TMainForm::PageCount> Pages { {
    { "WorkTimer", "WorkTimer", "Work Timer", "Time is money, you know.", Artwork::Picture::WorkTimer },
    { "Alarms", "Alarms", "Alarms", "It's time. Wake up!", Artwork::Picture::Alarms },
    { "WorldTime", "WorldTime", "World Time", "... because you have friends all over the world.",
        Artwork::Picture::WorldTime },
    { "Sounds", "Sounds", "Classic Sounds", "You like the sound of classic clocks, don't you?",
        Artwork::Picture::Sounds },
    { "TimeSync", "TimeSync", "Time Synchronization", "Your PC clock will now be as accurate as an atomic one.",
        Artwork::Picture::TimeSync },
} };

constexpr std::uint32_t DisplayInterval = 100;
constexpr std::uint32_t AnimationInterval = 20;
constexpr std::uint32_t MainTickInterval = 1000;

} // namespace

TMainForm::TMainForm(const TMainFormServices& services, bool startMinimized, QWidget* parent)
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

    CreatePages();
    CreateTimeSyncPage();
    CreateMenus();
    CreateTrayIcon();

    m_services.activity.SetMainWindow([this](int kind) { OnActivity(kind); });
    m_services.activity.SetHook();

    ApplySettings();

    if (startMinimized) {
        Guarded([this] { m_startsHidden = m_services.store.Config().Configuration().MinimizeOnStartup() != 0; });
    }
}

TMainForm::~TMainForm()
{
    m_services.activity.UnsetHook();
    if (m_timeSyncPage) {
        // The base class hides the page while it takes the window down.
        disconnect(m_timeSyncPage, nullptr, this, nullptr);
        m_services.timeSync->SetOnSynchronized({});
    }
}

void TMainForm::CreatePages()
{
    m_pageControl = new QTabWidget(this);
    m_pageControl->setObjectName(QStringLiteral("ThePageControl"));
    m_pageControl->setDocumentMode(true);
    for (const PageInfo& info : Pages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(info.objectName));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new TPageHeader(Artwork::PagePicture(info.picture), QString::fromLatin1(info.title),
            QString::fromLatin1(info.subtitle), page));
        auto* content = new QWidget(page);
        content->setObjectName(QString::fromLatin1(info.objectName) + QStringLiteral("Content"));
        layout->addWidget(content, 1);
        m_pageControl->addTab(page, QString::fromLatin1(info.caption));
    }
    setCentralWidget(m_pageControl);

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    statusBar()->setObjectName(QStringLiteral("TheStatusBar"));
    statusBar()->addWidget(m_statusText, 1);
    connect(&m_statusLine, &TStatusLine::TextChanged, m_statusText, &QLabel::setText);
}

QWidget* TMainForm::PageContent(int index) const
{
    QWidget* page = m_pageControl->widget(index);
    return page ? page->findChild<QWidget*>(page->objectName() + QStringLiteral("Content")) : nullptr;
}

void TMainForm::CreateTimeSyncPage()
{
    if (!m_services.timeSync || !m_services.launcher) {
        return;
    }
    QWidget* content = PageContent(TimeSyncPage);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_timeSyncPage = new TTimeSyncPage(*m_services.timeSync, m_services.clock, *m_services.launcher, content);
    layout->addWidget(m_timeSyncPage);
    connect(m_timeSyncPage, &TTimeSyncPage::VisibilityChanged, this, &TMainForm::UpdateTimeSyncTasks);
    m_services.timeSync->SetOnSynchronized([this] { RecordSyncTime(); });
}

void TMainForm::RecordSyncTime()
{
    ::RecordSyncTime(m_services.store.Config().TimeSync(), m_services.clock);
}

void TMainForm::CreateMenus()
{
    QMenu* general = menuBar()->addMenu(QStringLiteral("&General"));
    general->setObjectName(QStringLiteral("GeneralMenu"));
    QAction* exitAction = general->addAction(QStringLiteral("E&xit"), this, &TMainForm::ExitProgram);
    exitAction->setObjectName(QStringLiteral("ExitItem"));
}

void TMainForm::CreateTrayIcon()
{
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setToolTip(QStringLiteral("Zentrova"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TrayPopup"));
    QAction* mainWindow = menu->addAction(QStringLiteral("Main Window"), this, &TMainForm::ShowMainWindow);
    QFont bold = mainWindow->font();
    bold.setBold(true);
    mainWindow->setFont(bold);
    menu->setDefaultAction(mainWindow);
    menu->addSeparator();
    menu->addAction(QStringLiteral("E&xit"), this, &TMainForm::ExitProgram);
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            ShowMainWindow();
        }
    });
    m_tray->show();
}

void TMainForm::Guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // A value that cannot be read ends only this step.
    }
}

void TMainForm::ApplySettings()
{
    try {
        const TXMLConfigurationType settings = m_services.store.Config().Configuration();
        m_minimizeToTray = settings.MinimizeToTray() != 0;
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
    m_startOnce.Run([this] { InitOnFirstShow(); });
}

void TMainForm::InitOnFirstShow()
{
    m_pageControl->tabBar()->hide();
    Guarded([this] { SelectInitialPage(); });
    Guarded([this] { StopAllProjects(); });
    RegisterTasks();
}

void TMainForm::SelectInitialPage()
{
    const TXMLConfigurationType settings = m_services.store.Config().Configuration();
    int index = settings.StoreLastActive() != 0 ? settings.LastActivePage() : 0;
    if (index < 0 || index >= PageCount) {
        index = 0;
    }
    SwitchPage(index);
}

void TMainForm::SwitchPage(int index)
{
    if (index < 0 || index >= PageCount) {
        return;
    }
    m_pageControl->setCurrentIndex(index);
    m_services.store.Config().Configuration().SetLastActivePage(index);
}

void TMainForm::StopAllProjects()
{
    for (TXMLProjectType project : m_services.store.Config().WorkTime()) {
        project.SetStatus(0);
    }
}

void TMainForm::RegisterTasks()
{
    // The Time Sync page's display and animation stay idle until there is something of theirs to see.
    m_displayTask = m_services.scheduler.AddTask(DisplayInterval, true, [this] {
        if (m_timeSyncPage) {
            m_timeSyncPage->UpdateSyncDisplay();
        }
    });
    m_services.scheduler.SetTaskActive(m_displayTask, false);
    m_animationTask = m_services.scheduler.AddTask(AnimationInterval, true, [this] {
        if (m_timeSyncPage) {
            m_timeSyncPage->AnimateSyncProgress();
        }
    });
    m_services.scheduler.SetTaskActive(m_animationTask, false);
    m_services.scheduler.AddTask(MainTickInterval, true, [this] { MainTick(); });
    UpdateTimeSyncTasks();
}

void TMainForm::UpdateTimeSyncTasks()
{
    const bool onScreen = m_timeSyncPage && !isMinimized();
    m_services.scheduler.SetTaskActive(m_displayTask, onScreen && m_timeSyncPage->DisplayVisible());
    m_services.scheduler.SetTaskActive(m_animationTask, onScreen && m_timeSyncPage->StripVisible());
}

void TMainForm::MainTick()
{
    CheckAutosave();
    if (m_services.timeSync) {
        m_services.timeSync->CheckSyncSchedule();
    }
    m_statusLine.ExpireStatusText();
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
    if (kind == 1) {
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
    SaveConfiguration();
    m_closing = true;
    close();
    m_tray->hide();
    Q_EMIT ProgramEnded();
}

void TMainForm::SessionEnding()
{
    m_closing = true;
    if (!m_exiting) {
        m_services.store.Save();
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
    if (event->type() == QEvent::WindowStateChange) {
        UpdateTimeSyncTasks();
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_minimizeToTray && !m_closing) {
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) {
                hide();
                setWindowState(windowState() & ~Qt::WindowMinimized);
            }
        });
    }
}
