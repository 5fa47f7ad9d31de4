#pragma once

#include "app/ordered_insert.h"

#include <QString>

#include <functional>
#include <vector>

// Runs one action under its guard and logs its failure under the tick's category.
void RunOrderedAction(const QString& name, const std::function<void()>& action);

// Named actions run in the order of their Order value (equals in the order they were added), each under its own
// guard, so an unreadable value costs only the action that reads it; failures are logged.
template <typename Order> class TOrderedActions
{
public:
    void Add(Order order, QString name, std::function<void()> action)
    {
        InsertByOrder(m_actions, Entry { order, std::move(name), std::move(action) });
    }
    void Run() const
    {
        for (const Entry& entry : m_actions) {
            RunOrderedAction(entry.name, entry.action);
        }
    }
    int Count() const { return static_cast<int>(m_actions.size()); }
    // Adds every action to target, each at its own order.
    void AddTo(TOrderedActions& target) const
    {
        for (const Entry& entry : m_actions) {
            target.Add(entry.order, entry.name, entry.action);
        }
    }

private:
    struct Entry
    {
        Order order;
        QString name;
        std::function<void()> action;
    };
    std::vector<Entry> m_actions;
};
