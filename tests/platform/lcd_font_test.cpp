/*
 * Checks the built LCD font file. Registered directly, it yields exactly the family "LCD" with a
 * single "Regular" style. Through LcdFont, loaded from the file's folder, the family is
 * registered, covers the clock characters and disappears when the LcdFont is destroyed. A folder
 * without the file gives an empty family. main makes the application on the offscreen platform
 * before any test runs.
 */
#include "platform/font_registry.h"
#include "support/test_application.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LcdFont, BuiltFileHasTheFamilyLcd)
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(ZEN_LCD_FONT_FILE));
    ASSERT_GE(id, 0);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList { QStringLiteral("LCD") });
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("LCD")), QStringList { QStringLiteral("Regular") });
    // Unregistered again so that RemovedWhenTheRegistrationEnds can see the family vanish with its
    // LcdFont.
    QFontDatabase::removeApplicationFont(id);
}

TEST(LcdFont, HasTheClockCharacters)
{
    const LcdFont font(QFileInfo(QStringLiteral(ZEN_LCD_FONT_FILE)).absolutePath());
    ASSERT_EQ(font.Family(), QLatin1String("LCD"));
    const QFontMetrics metrics(QFont(QStringLiteral("LCD"), 40));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("LCD"), 40)).family(), QLatin1String("LCD"));
    // Every character of the string is checked, the final space included.
    for (const QChar c : QStringLiteral("0123456789:.- ")) {
        EXPECT_TRUE(metrics.inFontUcs4(c.unicode())) << "missing " << c.toLatin1();
    }
}

TEST(LcdFont, RemovedWhenTheRegistrationEnds)
{
    {
        const LcdFont font(QFileInfo(QStringLiteral(ZEN_LCD_FONT_FILE)).absolutePath());
        EXPECT_TRUE(QFontDatabase::families().contains(QLatin1String(LcdFontFamily)));
    }
    EXPECT_FALSE(QFontDatabase::families().contains(QLatin1String(LcdFontFamily)));
}

TEST(LcdFont, MissingFileGivesNoFamily)
{
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_TRUE(LcdFont(empty.path()).Family().isEmpty());
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Never the user's screen, also when listing the tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureApplication<QGuiApplication>();
    return RUN_ALL_TESTS();
}
