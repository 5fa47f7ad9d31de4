/*
 * Tests FindHelpTopics on three small topics. The result lists indexes of topics holding every
 * word of the question, in any case, with the most hits first. A question of punctuation only
 * finds nothing.
 */
#include "app/help_search.h"

#include <gtest/gtest.h>

namespace {

const std::vector<THelpTopic> Topics = {
    { QStringLiteral("a.htm"), QStringLiteral("Alarms"), QStringLiteral("An alarm rings. Snooze the alarm.") },
    { QStringLiteral("b.htm"), QStringLiteral("Configuration"),
        QStringLiteral("Autostart starts the program. The alarm autosave.") },
    { QStringLiteral("c.htm"), QStringLiteral("Alarm list"), QStringLiteral("Every alarm, alarm, alarm.") },
};

TEST(FindHelpTopics, EveryWordAnyCaseMostHitsFirst)
{
    struct Case
    {
        const char* name;
        const char* question;
        std::vector<int> want;
    };
    // Topic c holds alarm three times in its text against a's two and b's one, which gives 2, 0,
    // 1.
    const Case cases[] = {
        { "most hits first", "ALARM", { 2, 0, 1 } },
        { "every word must be there", "alarm autostart", { 1 } },
        { "punctuation separates words", "snooze, alarm?", { 0 } },
        { "nothing found", "timezone", {} },
        { "no words", " ?! ", {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindHelpTopics(Topics, QString::fromLatin1(c.question)), c.want) << c.name;
    }
}

} // namespace
