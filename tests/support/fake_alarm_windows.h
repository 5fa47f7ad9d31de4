#pragma once

#include "alarms/alarm_window.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Ringing windows without widgets: each records what it shows, and the test answers it.
class FakeAlarmWindows final : public TAlarmWindows
{
public:
    struct State
    {
        QString title;
        QString time;
        bool shown = false;
        bool open = true; // false once its window was destroyed
        int raised = 0;
        std::function<void(bool)> answered;
        QStringList* closed = nullptr;
    };

    std::unique_ptr<TAlarmWindow> Create(std::function<void(bool)> answered) override
    {
        auto state = std::make_shared<State>();
        state->answered = std::move(answered);
        state->closed = &closed;
        windows.push_back(state);
        return std::make_unique<Window>(state);
    }

    // Answers the window made n-th (0 first); the callback may destroy the window.
    void Answer(std::size_t n, bool snoozed)
    {
        const auto answered = windows.at(n)->answered;
        answered(snoozed);
    }

    int OpenCount() const
    {
        int count = 0;
        for (const auto& window : windows) {
            count += window->open ? 1 : 0;
        }
        return count;
    }

    std::vector<std::shared_ptr<State>> windows;
    QStringList closed; // the titles of the windows destroyed, in order

private:
    class Window final : public TAlarmWindow
    {
    public:
        explicit Window(std::shared_ptr<State> state)
            : m_state(std::move(state))
        { }
        ~Window() override
        {
            m_state->open = false;
            *m_state->closed << m_state->title;
        }

        void ShowRinging(const QString& title, const QString& timeText) override
        {
            m_state->title = title;
            m_state->time = timeText;
            m_state->shown = true;
        }
        void SetTimeText(const QString& timeText) override { m_state->time = timeText; }
        void Raise() override { ++m_state->raised; }

    private:
        std::shared_ptr<State> m_state;
    };
};
