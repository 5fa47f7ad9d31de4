#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class Clock;

// The text of the main window's status bar; a text is cleared by the first main tick more than 10 s after it
// was set.
class TStatusLine : public QObject
{
    Q_OBJECT

public:
    explicit TStatusLine(const Clock& clock, QObject* parent = nullptr);

    void ShowStatusText(const QString& text);
    // The main tick's last step.
    void ExpireStatusText();

    QString Text() const { return m_text; }
    std::uint32_t StatusTick() const { return m_statusTick; }

Q_SIGNALS:
    void TextChanged(const QString& text);

private:
    const Clock& m_clock;
    QString m_text;
    std::uint32_t m_statusTick = 0;
};
