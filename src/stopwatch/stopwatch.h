#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

class Clock;

// The stop watch: the count and what its display shows. The count is the difference between the clock's tick
// count (milliseconds, wrapping, unaffected by changes of the wall clock) and StartTime, in unsigned 32-bit
// arithmetic, so crossing the counter's wrap is harmless and a stopped gap cancels out exactly.
class TStopwatch
{
public:
    TStopwatch(const Clock& clock, const QLocale& locale);

    // The window was shown: stopped at zero.
    void ShowReset();
    // The Start/Stop button: resumes from the time shown, or starts from zero when zero is shown; or stops.
    void StartStop();
    void StartCounting();
    void StopCounting();
    // Holds the display while the count goes on, or lets it run again. Only while running.
    void ToggleLap();
    // Back to zero; only while stopped.
    void Reset();

    // Formats the count, "hh:mm:ss.cc" with the regional time separator (hours wrap after 24, hundredths
    // truncated), remembers it as the time last drawn and returns it.
    QString DrawElapsed();

    bool Running() const { return m_running; }
    bool LapHeld() const { return m_lapHeld; }
    QString Text() const { return m_text; }
    std::uint32_t StartTime() const { return m_startTime; }
    std::uint32_t StopTime() const { return m_stopTime; }

    // The characters between the hour and minute fields of the locale's long time format; ":" when none.
    static QString TimeSeparator(const QLocale& locale);
    static QString ElapsedText(std::uint32_t milliseconds, const QString& separator);

private:
    const Clock& m_clock;
    const QString m_separator;
    std::uint32_t m_startTime = 0;
    std::uint32_t m_stopTime = 0;
    std::uint32_t m_lastDrawn = 0; // hundredths
    QString m_text;
    bool m_running = false;
    bool m_lapHeld = false;
};
