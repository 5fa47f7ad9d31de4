#pragma once

#include "support/fake_clock.h"
#include "support/fake_sound_output.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// Simulated time for the player: the event loop runs in steps of 100 ms on the fake clock. Each step ends the sound
// whose length has passed, then runs what is due, and may nest inside a waiting request as the main tick does. The
// next step is queued before the current one runs, so steps go on inside every wait.
class TSoundTimeline
{
public:
    static constexpr std::uint32_t Step = 100;

    TSoundTimeline(FakeClock& clock, FakeSoundOutput& output)
        : m_clock(clock)
        , m_output(output)
        , m_start(clock.tick)
    { }

    // Runs action when the timeline reaches ms after its start.
    void At(std::uint32_t ms, std::function<void()> action) { m_actions.emplace(ms, std::move(action)); }
    // Runs action at every whole period from first on, until the end of Run.
    void Every(std::uint32_t period, std::uint32_t first, const std::function<void()>& action)
    {
        m_periodic.push_back({ period, first, action });
    }

    // Runs until ms after the start; steps go on (without actions) until every nested wait has returned.
    void Run(std::uint32_t until)
    {
        m_until = until;
        QEventLoop loop;
        m_loop = &loop;
        m_running = true;
        QTimer::singleShot(0, &m_context, [this] { Next(); });
        loop.exec();
        m_running = false;
        m_loop = nullptr;
    }

    std::uint32_t Now() const { return m_clock.tick - m_start; }

private:
    struct Periodic
    {
        std::uint32_t period;
        std::uint32_t first;
        std::function<void()> action;
    };

    void Next()
    {
        if (!m_running || Now() >= m_until + 600000) {
            return; // done, or a wait that never ends: the test hangs and its time limit tells
        }
        QTimer::singleShot(0, &m_context, [this] { Next(); });
        m_clock.Advance(Step);
        m_output.Update();
        const std::uint32_t now = Now();
        if (now >= m_until) {
            if (m_loop) {
                m_loop->quit();
            }
            return;
        }
        for (auto due = m_actions.find(now); due != m_actions.end() && due->first == now; due = m_actions.find(now)) {
            auto action = std::move(due->second);
            m_actions.erase(due);
            action();
        }
        for (const Periodic& periodic : m_periodic) {
            if (now >= periodic.first && (now - periodic.first) % periodic.period == 0) {
                periodic.action();
            }
        }
    }

    FakeClock& m_clock;
    FakeSoundOutput& m_output;
    const std::uint32_t m_start;
    std::uint32_t m_until = 0;
    std::multimap<std::uint32_t, std::function<void()>> m_actions;
    std::vector<Periodic> m_periodic;
    QEventLoop* m_loop = nullptr;
    bool m_running = false;
    QObject m_context;
};
