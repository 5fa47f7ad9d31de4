#include "worktimer/adjust_field.h"

#include "worktimer/work_time_format.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t MaxTotal = std::numeric_limits<int>::max();

// A run of positions as a number; a position that is no digit counts as 0.
std::int64_t DigitsValue(QStringView digits)
{
    std::int64_t value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.isDigit() ? c.digitValue() : 0);
    }
    return value;
}

struct TFieldParts
{
    QStringView hours;
    QStringView minutes;
    QStringView seconds;
};

TFieldParts Split(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QStringView view(text);
    if (colon < 0) {
        return { view, {}, {} };
    }
    return { view.left(colon), view.mid(colon + 1, 2), view.mid(colon + 4, 2) };
}

} // namespace

int HourDigits(std::int64_t total)
{
    const std::int64_t hours = std::max<std::int64_t>(total, 0) / 3600;
    return std::max(3, static_cast<int>(QString::number(hours).size()));
}

QString AdjustFieldText(std::int64_t total)
{
    return FormatWorkTime(std::max<std::int64_t>(total, 0));
}

QString StepHours(const QString& text, int delta)
{
    const TFieldParts parts = Split(text);
    const auto width = static_cast<int>(parts.hours.size());
    std::int64_t largest = 0;
    for (int i = 0; i < width; ++i) {
        largest = largest * 10 + 9;
    }
    const std::int64_t hours = std::clamp<std::int64_t>(DigitsValue(parts.hours) + delta, 0, largest);
    return QStringLiteral("%1").arg(hours, width, 10, QLatin1Char('0')) + text.mid(width);
}

std::optional<int> FieldSeconds(const QString& text)
{
    const TFieldParts parts = Split(text);
    if (parts.hours.size() > 12) {
        return std::nullopt; // far above the largest total; 64 bits would not hold every such text
    }
    const std::int64_t total
        = DigitsValue(parts.hours) * 3600 + DigitsValue(parts.minutes) * 60 + DigitsValue(parts.seconds);
    if (total > MaxTotal) {
        return std::nullopt;
    }
    return static_cast<int>(total);
}

QString TooLargeTotalText()
{
    return QStringLiteral("The total time cannot exceed %1!").arg(FormatWorkTime(MaxTotal));
}

QString AdjustFieldMask(int hourDigits)
{
    // The blank is no digit: the line edit drops blanks from its text, which is what assistive technology reads,
    // so a blank of '0' would read 1234:05:06 as "1234:5:6".
    return QString(hourDigits, QLatin1Char('0')) + QStringLiteral(":00:00;_");
}
