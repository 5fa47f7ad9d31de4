/*
 * Tests the texts shown for alarms: recurrence names by kind, list times without seconds per
 * locale, the ringing time with a given separator, and the row of an unreadable record.
 */
#include "alarms/alarm_rule.h"
#include "alarms/alarm_texts.h"
#include "config/alarm_records.h"
#include "config/config_document.h"
#include "moment/calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(AlarmTexts, RecurrenceByKind)
{
    // Kind 4, and the out-of-range 5 and -1, all read Custom.
    const QStringList expected { "Once", "Every day", "Workdays", "Weekend", "Custom", "Custom", "Custom" };
    const int kinds[] = { 0, 1, 2, 3, 4, 5, -1 };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(RecurrenceText(AlarmKindOf(kinds[i])), expected[i]) << kinds[i];
    }
}

struct LocaleCase
{
    const char* locale;
    const char* morning; // 09:05:30
    const char* evening; // 21:40:00
    const char* separator;
};

TEST(AlarmTexts, ListTimeWithoutSecondsByLocale)
{
    const LocaleCase cases[] = {
        { "C", "09:05", "21:40", ":" },
        { "en_US", "9:05\u202fAM", "9:40\u202fPM", ":" },
        { "de_DE", "09:05", "21:40", ":" },
    };
    const double day = static_cast<double>(DayNumber(2025, 5, 7));
    for (const LocaleCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        const QString format = ListTimeFormat(locale);
        // The list format drops seconds in every locale, so 09:05:30 shows as 09:05.
        EXPECT_FALSE(format.contains(u's')) << c.locale;
        QString morning = ListTimeText(day + (9 * 3600 + 5 * 60 + 30) / 86400.0, format, locale);
        QString evening = ListTimeText(day + (21 * 3600 + 40 * 60) / 86400.0, format, locale);
        // The space before AM/PM differs between CLDR versions.
        morning.replace(u' ', u'\u202f');
        evening.replace(u' ', u'\u202f');
        EXPECT_EQ(morning, QString::fromUtf8(c.morning)) << c.locale;
        EXPECT_EQ(evening, QString::fromUtf8(c.evening)) << c.locale;
        EXPECT_EQ(TimeSeparator(locale), QString::fromLatin1(c.separator)) << c.locale;
    }
}

TEST(AlarmTexts, RingingTimeUsesTheSeparator)
{
    const double time = static_cast<double>(DayNumber(2025, 5, 7)) + (7 * 3600 + 4 * 60 + 9.7) / 86400.0;
    // 9.7 s shows as 09: seconds are truncated, not rounded.
    EXPECT_EQ(RingingTimeText(time, QStringLiteral(":")), QStringLiteral("07:04:09"));
    EXPECT_EQ(RingingTimeText(time, QStringLiteral(".")), QStringLiteral("07.04.09"));
}

TEST(AlarmTexts, AnUnreadableRowShowsOnlyItsTitle)
{
    const auto document
        = TConfigDocument::FromBytes("<Config><Alarm><AlarmInfo><Title>Tea</Title><Time>x</Time>"
                                     "<Occurence><Kind>1</Kind></Occurence></AlarmInfo></Alarm></Config>");
    // With the time unreadable the row shows only the title; recurrence stays empty although Kind
    // 1 is readable.
    const TAlarmRow row = AlarmRow(document->Root().Alarm().Items(0), QStringLiteral("HH:mm"), QLocale::c());
    EXPECT_EQ(row.title, QStringLiteral("Tea"));
    EXPECT_TRUE(row.time.isEmpty());
    EXPECT_TRUE(row.recurrence.isEmpty());
}

} // namespace
