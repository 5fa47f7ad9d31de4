#pragma once

#include <functional>

// Runs a piece of work the first time it is asked to, never again; the flag is set before the work runs, so
// work that fails part-way is not repeated either.
class TStartOnce
{
public:
    void Run(const std::function<void()>& work)
    {
        if (m_done) {
            return;
        }
        m_done = true;
        work();
    }
    bool Done() const { return m_done; }

private:
    bool m_done = false;
};
