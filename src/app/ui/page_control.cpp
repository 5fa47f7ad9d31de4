/*
 * Builds the stacked pages from the pages it is handed: each page is wrapped in a frame under its
 * header strip, and gets a checkable action in one exclusive group whose trigger calls Switch with
 * the page's position. A page's visibility signal is passed on as TasksMayHaveChanged, and its
 * TasksWanted signal wakes the scheduler tasks registered for that page. Until RegisterTasks has
 * run, UpdateTasks and WakeTasks return at once. m_pages, m_headers and m_actions are filled in
 * step, so one index addresses the same page in each.
 */
#include "app/ui/page_control.h"

#include "app/scheduler.h"
#include "widgets/da_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QVBoxLayout>

TPageControl::TPageControl(std::vector<std::unique_ptr<TFeaturePage>> pages, QWidget* parent)
    : QStackedWidget(parent)
    , m_group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("ThePageControl"));
    // Checking one action unchecks the others, so at most one navigation item is checked.
    m_group->setExclusive(true);
    for (auto& owned : pages) {
        TFeaturePage* page = owned.release(); // from here on owned by its frame
        // Taken before push_back, so the first page gets 0, the same index addWidget gives its
        // frame in the stack.
        const int index = static_cast<int>(m_pages.size());
        m_pages.push_back(page);
        addWidget(Framed(page));

        const TPageInfo& info = page->Info();
        auto* action = new QAction(Artwork::PagePicture(info.picture), info.menu, m_group);
        action->setObjectName(info.name + QStringLiteral("Item"));
        action->setIconText(info.navigation);
        action->setToolTip(info.navigation);
        action->setCheckable(true);
        // The index is captured by value, so every action switches to its own page; the connection
        // is bound to this and ends with the control.
        connect(action, &QAction::triggered, this, [this, index] { Switch(index); });
        m_actions.push_back(action);

        connect(page, &TFeaturePage::VisibilityChanged, this, &TPageControl::TasksMayHaveChanged);
        connect(page, &TFeaturePage::TasksWanted, this, [this, page] { WakeTasks(page); });
    }
}

TPageControl::~TPageControl()
{
    // The pages outlive this part of the object: a shown control that is a window of its own hides them while
    // QWidget's destructor closes it.
    for (TFeaturePage* page : m_pages) {
        // Disconnecting keeps the pages' visibility and task signals from reaching a control that
        // is partly destroyed.
        page->disconnect(this);
    }
}

QWidget* TPageControl::Framed(TFeaturePage* page)
{
    const TPageInfo& info = page->Info();
    auto* frame = new QWidget;
    frame->setObjectName(info.name);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new TPageHeader(Artwork::PagePicture(info.picture), info.title, info.subtitle, frame);
    header->SetHelpVisible(false);
    m_headers.push_back(header);
    layout->addWidget(header);
    layout->addWidget(page, 1);
    return frame;
}

TFeaturePage* TPageControl::Page(int index) const
{
    // Any index outside 0 to PageCount() - 1 gives nullptr, which Switch uses to ignore it.
    return index >= 0 && index < PageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void TPageControl::Switch(int index)
{
    if (!Page(index)) {
        return;
    }
    m_actions[static_cast<std::size_t>(index)]->setChecked(true);
    setCurrentIndex(index);
    Q_EMIT Switched(index);
}

void TPageControl::RegisterTasks(TScheduler& scheduler)
{
    m_scheduler = &scheduler;
    for (TFeaturePage* page : m_pages) {
        for (TPageTask& task : page->Tasks()) {
            const int index
                = scheduler.AddTask(task.name, task.interval, true, std::move(task.run), std::move(task.nextInterval));
            // Each task is switched off right after it is added, so none runs before UpdateTasks
            // first finds its page visible.
            scheduler.SetTaskActive(index, false);
            m_tasks.push_back({ page, std::move(task.wanted), index });
        }
    }
}

void TPageControl::UpdateTasks(bool windowOnScreen)
{
    if (!m_scheduler) {
        return;
    }
    for (const Task& task : m_tasks) {
        // A task with no wanted function counts as wanted. Example: the window is on screen and
        // the page is visible, but wanted returns false, so the task is set idle.
        const bool seen = windowOnScreen && task.page->isVisible() && (!task.wanted || task.wanted());
        m_scheduler->SetTaskActive(task.index, seen);
    }
}

std::vector<int> TPageControl::TaskIndexes() const
{
    std::vector<int> indexes;
    for (const Task& task : m_tasks) {
        indexes.push_back(task.index);
    }
    return indexes;
}

void TPageControl::WakeTasks(const TFeaturePage* page)
{
    if (!m_scheduler) {
        return;
    }
    for (const Task& task : m_tasks) {
        // Pages are matched by pointer, so only the tasks of the page that asked are woken.
        if (task.page == page) {
            m_scheduler->Wake(task.index);
        }
    }
}

void TPageControl::SetHelpHandler(std::function<void(const QString& topic)> handler)
{
    // Header i belongs to page i, so it opens that page's help topic.
    for (std::size_t i = 0; i < m_headers.size(); ++i) {
        TPageHeader* header = m_headers[i];
        header->SetHelpVisible(static_cast<bool>(handler));
        // The old connection is dropped first, so repeated calls do not stack handlers; an empty
        // handler hides the picture and leaves nothing connected.
        disconnect(header, &TPageHeader::HelpClicked, this, nullptr);
        if (handler) {
            connect(header, &TPageHeader::HelpClicked, this,
                [handler, topic = m_pages[i]->Info().helpTopic] { handler(topic); });
        }
    }
}
