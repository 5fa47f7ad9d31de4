/*
 * Wait runs a nested event loop until Wake sets the flag and quits the loop.
 */
#include "app/nested_wait.h"

void TNestedWait::Wait()
{
    // A Wake that came before this Wait leaves the flag set, and then no loop is entered at all.
    if (!m_woken) {
        m_loop.exec();
    }
    m_woken = false;
}

void TNestedWait::Wake()
{
    m_woken = true;
    m_loop.quit();
}
