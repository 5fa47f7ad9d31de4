#pragma once

#include <QEventLoop>

// Waits, processing events (timers and the scheduler included), until Wake() is called. Used where the program
// must wait for something the user or a device does without freezing: a sound to end.
class TNestedWait
{
public:
    // Returns at once when Wake() was already called since the last Wait().
    void Wait();
    void Wake();
    bool IsWaiting() const { return m_loop.isRunning(); }

private:
    QEventLoop m_loop;
    bool m_woken = false;
};
