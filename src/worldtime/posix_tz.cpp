/*
 * Parses the POSIX TZ rule string of a TZif footer into a TPosixTz and places its rule dates on
 * the calendar. TReader walks the text once, keeping a position and an ok flag. A step that meets
 * unexpected text clears the flag instead of returning an error, so ParsePosixTz runs the steps in
 * grammar order and checks Ok and AtEnd only once, at the end. RuleDay and LocalRuleMoment then
 * turn a parsed date into a day number and into seconds on the local clock.
 */
#include "worldtime/posix_tz.h"

#include "moment/calendar.h"

namespace {

// Rule times may reach 167 hours, which moves a change days away from its date. Offsets are capped
// at 24 hours.
constexpr int MaxRuleHours = 167;
constexpr int MaxOffsetHours = 24;

// Reads a POSIX TZ string from left to right; any failure leaves it failed.
class TReader
{
public:
    explicit TReader(QStringView text)
        : m_text(text)
    { }

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Peek(char c) const { return !AtEnd() && m_text[m_pos] == QLatin1Char(c); }

    bool Take(char c)
    {
        if (Peek(c)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void Expect(char c)
    {
        if (!Take(c)) {
            m_ok = false;
        }
    }

    // The quoted form, such as "<+0530>", takes any non-empty text up to '>'. The plain form needs
    // at least three ASCII letters, so "EST5x" fails here.
    void Name()
    {
        if (Take('<')) {
            const qsizetype start = m_pos;
            while (!AtEnd() && !Peek('>')) {
                ++m_pos;
            }
            m_ok = m_ok && m_pos > start;
            Expect('>');
            return;
        }
        const qsizetype start = m_pos;
        while (!AtEnd() && m_text[m_pos].isLetter() && m_text[m_pos].unicode() < 128) {
            ++m_pos;
        }
        m_ok = m_ok && m_pos - start >= 3;
    }

    // The method stops as soon as the value passes max, so a long run of digits can never
    // overflow. With max 12, "13" fails at its second digit. At least one digit is required.
    int Number(int max)
    {
        int value = 0;
        const qsizetype start = m_pos;
        while (!AtEnd() && m_text[m_pos] >= QLatin1Char('0') && m_text[m_pos] <= QLatin1Char('9')) {
            value = value * 10 + (m_text[m_pos].unicode() - '0');
            ++m_pos;
            if (value > max) {
                m_ok = false;
                return 0;
            }
        }
        m_ok = m_ok && m_pos > start;
        return value;
    }

    // [+-]hh[:mm[:ss]] in seconds.
    int SignedTime(int maxHours)
    {
        // "-5" gives -18000 and "1:30" gives 5400. A '+' is only skipped.
        const bool negative = Take('-');
        if (!negative) {
            Take('+');
        }
        // Hours are limited by maxHours; minutes and seconds are each limited to 59 by the calls
        // below.
        int seconds = Number(maxHours) * 3600;
        if (Take(':')) {
            seconds += Number(59) * 60;
            if (Take(':')) {
                seconds += Number(59);
            }
        }
        return negative ? -seconds : seconds;
    }

    TPosixDate Date()
    {
        TPosixDate date;
        if (Take('M')) {
            date.month = Number(12);
            Expect('.');
            date.week = Number(5);
            Expect('.');
            date.weekday = Number(6);
            // Number already caps week at 5 and weekday at 6. This check adds lower bounds of 1
            // for month and week, while weekday 0 stays valid. The zero-based form below accepts 0
            // to 365.
            m_ok = m_ok && date.month >= 1 && date.week >= 1;
        } else if (Take('J')) {
            date.form = TPosixDate::Form::JulianSkippingLeapDay;
            date.day = Number(365);
            m_ok = m_ok && date.day >= 1;
        } else {
            date.form = TPosixDate::Form::JulianZeroBased;
            date.day = Number(365);
        }
        if (Take('/')) {
            // A time may be negative or exceed 24 hours; without '/', the default 7200 (02:00)
            // stays.
            date.time = SignedTime(MaxRuleHours);
        }
        return date;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

TPosixDate MonthWeekDay(int month, int week, int weekday)
{
    TPosixDate date;
    date.month = month;
    date.week = week;
    date.weekday = weekday;
    return date;
}

} // namespace

std::optional<TPosixTz> ParsePosixTz(QStringView text)
{
    TReader reader(text);
    TPosixTz tz;
    reader.Name();
    // POSIX offsets count positive west of Greenwich, so they are negated: "EST5" gives -18000.
    tz.stdOffset = -reader.SignedTime(MaxOffsetHours);
    if (!reader.AtEnd()) {
        tz.hasDst = true;
        reader.Name();
        // Without an explicit daylight offset, daylight time is one hour ahead of standard time.
        tz.dstOffset = tz.stdOffset + 3600;
        // A ',' right after the daylight name means the rule dates follow with no offset in
        // between.
        if (!reader.AtEnd() && !reader.Peek(',')) {
            tz.dstOffset = -reader.SignedTime(MaxOffsetHours);
        }
        // These defaults apply unless a comma brings explicit dates, and once a comma appears both
        // dates are required.
        tz.start = MonthWeekDay(3, 2, 0);
        tz.end = MonthWeekDay(11, 1, 0);
        if (reader.Take(',')) {
            tz.start = reader.Date();
            reader.Expect(',');
            tz.end = reader.Date();
        }
    }
    // Leftover text or any failed step rejects the whole string. For example, "EST5EDT,M3.2.0"
    // fails because the second ',' and the end date are missing.
    if (!reader.Ok() || !reader.AtEnd()) {
        return std::nullopt;
    }
    return tz;
}

std::int64_t RuleDay(const TPosixDate& date, int year)
{
    const std::int64_t january1 = DayNumber(year, 1, 1);
    switch (date.form) {
    case TPosixDate::Form::MonthWeekDay:
        // The nth weekday of the month, where a week of 5 means the last one.
        return DayNumber(year, date.month, WeekdayOccurrence(year, date.month, date.weekday, date.week));
    case TPosixDate::Form::JulianSkippingLeapDay:
        // Jn never counts 29 February, so J60 is 1 March in every year. In a leap year, jan1 + 59
        // + 1 skips the leap day; in other years, jan1 + 59 already lands on 1 March.
        return january1 + date.day - 1 + (IsLeapYear(year) && date.day >= 60 ? 1 : 0);
    case TPosixDate::Form::JulianZeroBased:
        break;
    }
    // The zero-based n counts 29 February: 59 is 29 February in a leap year and 1 March otherwise.
    return january1 + date.day;
}

std::int64_t LocalRuleMoment(const TPosixDate& date, int year)
{
    // Subtracting 25569 gives days since 1970. Day number 25570 with time 7200 becomes 86400 +
    // 7200 = 93600 seconds on the local clock, not UTC.
    const auto unixDay = RuleDay(date, year) - UnixEpochDay;
    return unixDay * SecondsPerDay + date.time;
}
