/*
 * Keeps the stop watch's count as a start time measured against the clock's wrapping millisecond
 * tick count, and renders that count as text. StopCounting draws the display before it records the
 * stop time. StartCounting then uses that stop time, and whether zero was last drawn, to choose
 * between resuming and starting fresh. m_text and m_lastDrawn change only in DrawElapsed.
 */
#include "stopwatch/stopwatch.h"

#include "platform/clock.h"

#include <algorithm>

namespace {
// 86,400,000 ms: the count shown wraps to zero after 24 hours.
constexpr std::uint32_t MillisecondsPerDay = 24 * 60 * 60 * 1000;
}

TStopwatch::TStopwatch(const Clock& clock, const QLocale& locale)
    : m_clock(clock)
    , m_separator(TimeSeparator(locale))
{
    ShowReset();
}

void TStopwatch::ShowReset()
{
    StopCounting();
    m_startTime = m_clock.TickCount();
    DrawElapsed();
}

void TStopwatch::StartStop()
{
    if (m_running) {
        StopCounting();
    } else {
        StartCounting();
    }
}

void TStopwatch::StartCounting()
{
    const std::uint32_t now = m_clock.TickCount();
    // Resuming skips the stopped interval: the unsigned sum is exact across the counter's wrap.
    m_startTime = m_lastDrawn != 0 ? now - m_stopTime + m_startTime : now;
    m_running = true;
    m_lapHeld = false;
}

void TStopwatch::StopCounting()
{
    // Drawn before the stop time is taken, so the stopped text stays as the last one drawn.
    DrawElapsed();
    m_stopTime = m_clock.TickCount();
    m_running = false;
    m_lapHeld = false;
}

void TStopwatch::ToggleLap()
{
    if (m_running) {
        m_lapHeld = !m_lapHeld;
    }
}

void TStopwatch::Reset()
{
    if (m_running) {
        return;
    }
    // The start moves to now, so the drawn count is zero and m_lastDrawn is 0, which makes the
    // next StartCounting begin fresh.
    m_startTime = m_clock.TickCount();
    DrawElapsed();
}

QString TStopwatch::DrawElapsed()
{
    const std::uint32_t elapsed = m_clock.TickCount() - m_startTime;
    // In hundredths within the day; StartCounting reads 0 as "zero is shown".
    m_lastDrawn = (elapsed % MillisecondsPerDay) / 10;
    m_text = ElapsedText(elapsed, m_separator);
    return m_text;
}

QString TStopwatch::TimeSeparator(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // Example: "HH:mm:ss" has its hour at index 0, the hour run ends at 2, and 'm' is at 3, so the
    // separator is ":"; "h.mm" gives ".".
    const auto hourAt = std::find_if(format.cbegin(), format.cend(), [](QChar c) { return c == u'h' || c == u'H'; });
    if (hourAt == format.cend()) {
        return QStringLiteral(":");
    }
    qsizetype start = hourAt - format.cbegin();
    while (start < format.size() && (format[start] == u'h' || format[start] == u'H')) {
        ++start;
    }
    const qsizetype minute = format.indexOf(u'm', start);
    // With no 'm' after the hours, or nothing between the two fields, ":" is used.
    const QString separator = minute < 0 ? QString() : format.mid(start, minute - start);
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

QString TStopwatch::ElapsedText(std::uint32_t milliseconds, const QString& separator)
{
    // Example: 3,723,456 ms gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 372345 %
    // 100 = 45 hundredths, so "01:02:03.45".
    const std::uint32_t ms = milliseconds % MillisecondsPerDay;
    // Built digit by digit: it runs for every frame the stop watch shows.
    QString text;
    // Eight digits and the point make nine characters, plus the two separators.
    text.reserve(9 + 2 * separator.size());
    const auto two = [&text](std::uint32_t value) {
        text += QChar(u'0' + static_cast<char16_t>(value / 10));
        text += QChar(u'0' + static_cast<char16_t>(value % 10));
    };
    two(ms / 3600000);
    text += separator;
    two(ms / 60000 % 60);
    text += separator;
    two(ms / 1000 % 60);
    text += QLatin1Char('.');
    two(ms / 10 % 100);
    return text;
}
