#pragma once

#include "app/ui/feature_page.h"

#include <QStackedWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class TPageHeader;
class TScheduler;

// The main window's pages, one visible at a time, each below its header strip, with one checkable action per page
// for the navigation bar and the View menu (an action's text is the menu item, its icon text the navigation item).
// Each page's frame (header strip and page) is named after the page.
// It also starts the pages' periodic tasks and lets them run only while what they draw can be seen.
class TPageControl : public QStackedWidget
{
    Q_OBJECT

public:
    // Takes the pages over; a page's index is its position.
    explicit TPageControl(std::vector<std::unique_ptr<TFeaturePage>> pages, QWidget* parent = nullptr);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TFeaturePage* Page(int index) const;
    const std::vector<QAction*>& PageActions() const { return m_actions; }

    // Checks the page's action and shows it; an index outside the pages does nothing. Emits Switched.
    void Switch(int index);

    // Adds every page's tasks to the scheduler, in page order; they start idle until UpdateTasks finds them visible.
    void RegisterTasks(TScheduler& scheduler);
    // The one visibility rule: a task runs while its window is on screen, its page current and the task wanted.
    void UpdateTasks(bool windowOnScreen);
    // The scheduler's index of each registered task, in registration order.
    std::vector<int> TaskIndexes() const;

    // Opens a page's help topic from its header's help picture; until set, the pictures are hidden.
    void SetHelpHandler(std::function<void(const QString& topic)> handler);

Q_SIGNALS:
    void Switched(int index);
    // A page's visibility changed in a way that may concern its tasks.
    void TasksMayHaveChanged();

private:
    struct Task
    {
        TFeaturePage* page;
        std::function<bool()> wanted;
        int index;
    };

    QWidget* Framed(TFeaturePage* page);
    void WakeTasks(const TFeaturePage* page);

    std::vector<TFeaturePage*> m_pages;
    std::vector<TPageHeader*> m_headers;
    std::vector<QAction*> m_actions;
    QActionGroup* m_group = nullptr;
    std::vector<Task> m_tasks;
    TScheduler* m_scheduler = nullptr;
};
