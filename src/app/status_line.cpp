/*
 * Holds the status bar's text and the tick count at which it was set; setting it and clearing it
 * each emit TextChanged.
 */
#include "app/status_line.h"

#include "platform/clock.h"

namespace {
constexpr std::uint32_t StatusTextLifetimeMs = 10000;
}

TStatusLine::TStatusLine(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{ }

void TStatusLine::ShowStatusText(const QString& text)
{
    m_statusTick = m_clock.TickCount();
    m_text = text;
    Q_EMIT TextChanged(m_text);
}

void TStatusLine::ExpireStatusText()
{
    // An empty text is left alone, so no repeated signal is sent. A text set at tick 1000 stays
    // through tick 11000 and is cleared from tick 11001 on.
    if (m_text.isEmpty() || m_clock.TickCount() - m_statusTick <= StatusTextLifetimeMs) {
        return;
    }
    m_text.clear();
    Q_EMIT TextChanged(m_text);
}
