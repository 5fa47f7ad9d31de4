#pragma once

#include <QString>

#include <functional>
#include <vector>

// Where an action stands in the work done when the main window is first shown, in this order. The frame's own
// steps are among them: the periodic tasks start at RegisterTasks.
enum class TFirstShowOrder
{
    HideTabs = 1,
    SelectInitialPage,
    StopAllProjects,
    RegisterTasks,
    FillWorkList,
    UpdateAlarmButtons,
    FillWorldClockList,
    RefreshAlarmList,
};

// The one-time work of the first showing. Each action runs under its own guard, so an unreadable value costs
// only the action that reads it; failures are logged.
class TFirstShowActions
{
public:
    // Actions of the same order run in the order they were added.
    void Add(TFirstShowOrder order, QString name, std::function<void()> action);
    void Run() const;

    int Count() const { return static_cast<int>(m_actions.size()); }

private:
    struct Entry
    {
        TFirstShowOrder order;
        QString name;
        std::function<void()> action;
    };
    std::vector<Entry> m_actions;
};
