#pragma once

#include <functional>
#include <utility>
#include <vector>

// What features do when the stored settings are put into effect (at start and after the options dialog's OK), in
// the order they were added. Run() lets a failure through: the frame runs the list first inside its own guard, so
// an unreadable value ends the whole application of the settings with one message.
class TSettingsActions
{
public:
    void Add(std::function<void()> action) { m_actions.push_back(std::move(action)); }
    void Run() const
    {
        for (const std::function<void()>& action : m_actions) {
            action();
        }
    }
    int Count() const { return static_cast<int>(m_actions.size()); }

private:
    std::vector<std::function<void()>> m_actions;
};
