/*
 * Checks the typed views over stored integers: boolean flags such as IsRunning or StatusBarOn, the
 * timer and alarm kind enums, and the seven day flags. A parameterized suite stores one text in
 * every flag element and expects each view to read it the same way. Other tests check that a
 * damaged value throws the stored value's EConfigReadError without touching the markup, that
 * unknown alarm numbers map to Custom, and that the setters write plain numbers.
 */
#include "config/config_document.h"
#include "config/config_error.h"
#include "config_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One row: a name for the test instance, the text put into every flag element, and the boolean
// each view must return.
struct TFlagCase
{
    const char* name;
    const char* stored;
    bool on;
};

class StoredFlags : public testing::TestWithParam<TFlagCase>
{ };

// Every typed view reads a stored flag the same way: anything but 0 is on.
TEST_P(StoredFlags, ReadAsOnByEveryView)
{
    const std::string stored = GetParam().stored;
    // Builds one document with the same text in every flag element that has a view, so a single
    // parameter covers them all.
    const auto document = DocumentOf(("<Config><WorkTime><Project><Status>" + stored + "</Status><MouseActivity>"
        + stored + "</MouseActivity><KeybActivity>" + stored + "</KeybActivity><Kind>" + stored
        + "</Kind></Project></WorkTime><Alarm><AlarmInfo><Occurence><Days><Wednesday>" + stored
        + "</Wednesday></Days></Occurence></AlarmInfo></Alarm><Sounds><TickEverySecond>" + stored
        + "</TickEverySecond></Sounds><Configuration><StoreLastActive>" + stored + "</StoreLastActive><DockForm>"
        + stored + "</DockForm><AutoStart>" + stored + "</AutoStart><MinimizeToTray>" + stored
        + "</MinimizeToTray><MinimizeOnStartup>" + stored + "</MinimizeOnStartup><NavigationBar>" + stored
        + "</NavigationBar><StatusBar>" + stored + "</StatusBar></Configuration></Config>")
                                         .c_str());
    const TXMLConfigType config = document->Root();
    const TXMLProjectType project = config.WorkTime().Items(0);
    const TXMLConfigurationType settings = config.Configuration();
    const bool on = GetParam().on;

    EXPECT_EQ(project.IsRunning(), on);
    EXPECT_EQ(project.MouseActivityOn(), on);
    EXPECT_EQ(project.KeybActivityOn(), on);
    // Kind follows the flag rule: zero reads as Manual and any other value as Automatic.
    EXPECT_EQ(project.TimerKind(), on ? TTimerKind::Automatic : TTimerKind::Manual);
    // Has counts days from Sunday as 0, so index 3 is the Wednesday element set above.
    EXPECT_EQ(config.Alarm().Items(0).Occurence().Days().Has(3), on);
    EXPECT_EQ(config.Sounds().TickEverySecondOn(), on);
    for (const bool read :
        { settings.StoreLastActiveOn(), settings.DockFormOn(), settings.AutoStartOn(), settings.MinimizeToTrayOn(),
            settings.MinimizeOnStartupOn(), settings.NavigationBarOn(), settings.StatusBarOn() }) {
        EXPECT_EQ(read, on);
    }
}

// Words and signs are read too: ' True ' with its spaces is on, while 'false' and '-0' are off;
// the lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Values, StoredFlags,
    testing::Values(TFlagCase { "Zero", "0", false }, TFlagCase { "One", "1", true },
        TFlagCase { "OtherPositive", "2", true }, TFlagCase { "Negative", "-1", true },
        TFlagCase { "WordTrue", " True ", true }, TFlagCase { "WordFalse", "false", false },
        TFlagCase { "SignedZero", "-0", false }),
    [](const testing::TestParamInfo<TFlagCase>& row) { return std::string(row.param.name); });

// A damaged value throws the same error through a view as through the stored value, and writes nothing.
TEST(FlagViews, DamagedValueThrowsTheStoredValuesError)
{
    // Each damaged value sits in a different element: trailing letters in Status, an empty Kind,
    // two numbers in the alarm Kind, and a letter in Monday.
    const char* markup = "<Config><WorkTime><Project><Status>12x</Status><Kind/></Project></WorkTime>"
                         "<Alarm><AlarmInfo><Occurence><Kind>1 2</Kind><Days><Sunday>1</Sunday><Monday>x</Monday>"
                         "</Days></Occurence></AlarmInfo></Alarm></Config>";
    const auto document = DocumentOf(markup);
    const TXMLProjectType project = document->Root().WorkTime().Items(0);
    const TXMLOccurenceType occurence = document->Root().Alarm().Items(0).Occurence();

    // Returns the message of an EConfigReadError, or 'no error' when the read succeeds; any other
    // exception escapes and fails the test.
    const auto message = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const EConfigReadError& error) {
            return error.Message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(message([&] { project.IsRunning(); }), QStringLiteral("'12x' is not a valid integer value"));
    // An empty element is not read as zero; it fails with an empty quoted value.
    EXPECT_EQ(message([&] { project.TimerKind(); }), QStringLiteral("'' is not a valid integer value"));
    EXPECT_EQ(message([&] { occurence.AlarmKind(); }), QStringLiteral("'1 2' is not a valid integer value"));
    EXPECT_EQ(message([&] { occurence.Days().Has(1); }), QStringLiteral("'x' is not a valid integer value"));
    // Sunday still reads as on, because each day's element is parsed separately.
    EXPECT_TRUE(occurence.Days().Has(0)); // a damaged day costs that day only
    // Reads that throw must not rewrite or repair the stored texts.
    EXPECT_EQ(document->Markup(), Written(markup));
}

// 0 to 3 map to the named kinds; 4 and any number outside that range, such as 5 or -1, read as
// Custom.
TEST(FlagViews, AlarmKindsOutsideTheKnownOnesAreCustom)
{
    const struct
    {
        int stored;
        TAlarmKind kind;
    } cases[] = { { 0, TAlarmKind::Once }, { 1, TAlarmKind::EveryDay }, { 2, TAlarmKind::Workdays },
        { 3, TAlarmKind::Weekend }, { 4, TAlarmKind::Custom }, { 5, TAlarmKind::Custom }, { -1, TAlarmKind::Custom } };
    const auto document = DocumentOf("<Config/>");
    const TXMLOccurenceType occurence = document->Root().Alarm().Add().Occurence();
    for (const auto& c : cases) {
        // One occurrence is reused, so each SetKind replaces the previous row's value.
        occurence.SetKind(c.stored);
        EXPECT_EQ(occurence.AlarmKind(), c.kind) << c.stored;
    }
}

// The views write the values the program has always written: 0 or 1, the kind's number, seven day flags in order.
TEST(FlagViews, WritesTheStoredForm)
{
    // The setters create only the elements they write: Project gets Kind and Status in call order,
    // and Days gets all seven flags even though only Sunday and Saturday are on.
    const auto document = DocumentOf("<Config/>");
    const TXMLProjectType project = document->Root().WorkTime().Add();
    project.SetTimerKind(TTimerKind::Automatic);
    project.SetRunning(true);
    const TXMLOccurenceType occurence = document->Root().Alarm().Add().Occurence();
    occurence.SetAlarmKind(TAlarmKind::Weekend);
    // TWeekdays counts from 0 for Sunday to 6 for Saturday, as the written markup shows.
    TWeekdays days;
    days.Set(0, true);
    days.Set(6, true);
    occurence.Days().SetWeekdays(days);
    EXPECT_EQ(document->Markup(),
        Written("<Config><WorkTime><Project><Kind>1</Kind><Status>1</Status></Project></WorkTime>"
                "<Alarm><AlarmInfo><Occurence><Kind>3</Kind><Days><Sunday>1</Sunday><Monday>0</Monday>"
                "<Tuesday>0</Tuesday><Wednesday>0</Wednesday><Thursday>0</Thursday><Friday>0</Friday>"
                "<Saturday>1</Saturday></Days></Occurence></AlarmInfo></Alarm></Config>"));

    // Switching back writes 0, checked through the raw Kind and Status values.
    project.SetTimerKind(TTimerKind::Manual);
    project.SetRunning(false);
    EXPECT_EQ(project.Kind(), 0);
    EXPECT_EQ(project.Status(), 0);
}

} // namespace
