/*
 * Checks TFormPos, which saves and loads a window's size, maximized flag and optional position in
 * an INI file under a subfolder of the given path. Save returns an error text that is empty on
 * success. Load returns nothing when the file is missing or any size or maximized value is absent
 * or invalid. It returns a placement without a position when the position is incomplete or out of
 * range. Each test uses its own temporary folder.
 */
#include "app/form_pos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FormPosTest : ::testing::Test
{
    QTemporaryDir dir;
    // dir must stay declared before pos, because members initialize in declaration order and pos
    // reads dir's path.
    TFormPos pos { FormPosPath(dir.path()) };

    void Write(const QByteArray& text)
    {
        // The subfolder may not exist yet, so Write creates it before writing the raw text at the
        // INI path.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Mirabeck")));
        QFile file(pos.Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(FormPosTest, LivesInTheMakersFolder)
{
    EXPECT_EQ(pos.Path(), dir.path() + QStringLiteral("/Mirabeck/Zentrova.ini"));
}

TEST_F(FormPosTest, SavedPlacementComesBack)
{
    // A negative position must survive the round trip unchanged.
    ASSERT_TRUE(pos.Save({ QSize(700, 500), true, QPoint(-1900, 40) }, true).isEmpty());
    const auto placement = pos.Load();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->size, QSize(700, 500));
    EXPECT_TRUE(placement->maximized);
    EXPECT_EQ(placement->position, QPoint(-1900, 40));
}

TEST_F(FormPosTest, WhatCountsAsMissing)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool found;
        bool placed;
    };
    const Case cases[] = {
        { "all five", "[FormPosition]\nWidth=700\nHeight=500\nMaximized=0\nLeft=10\nTop=20\n", true, true },
        { "Maximized missing: nothing", "[FormPosition]\nWidth=700\nHeight=500\nLeft=10\nTop=20\n", false, false },
        { "Top missing: the size only", "[FormPosition]\nWidth=700\nHeight=500\nMaximized=1\nLeft=10\n", true, false },
        { "a fraction", "[FormPosition]\nWidth=700.5\nHeight=500\nMaximized=0\n", false, false },
        { "text", "[FormPosition]\nWidth=wide\nHeight=500\nMaximized=0\n", false, false },
        { "a huge number", "[FormPosition]\nWidth=99999999999\nHeight=500\nMaximized=0\n", false, false },
        { "a zero size", "[FormPosition]\nWidth=0\nHeight=500\nMaximized=0\n", false, false },
        { "a place beyond X11's limits", "[FormPosition]\nWidth=700\nHeight=500\nMaximized=0\nLeft=40000\nTop=0\n",
            true, false },
        { "a negative place", "[FormPosition]\nWidth=700\nHeight=500\nMaximized=0\nLeft=-32768\nTop=-5\n", true, true },
        { "not INI", "\x01\x02 this is [not an INI file\n=\n", false, false },
    };
    // Each case overwrites the same file, so no case depends on another.
    for (const Case& c : cases) {
        Write(QByteArray(c.text));
        const auto placement = pos.Load();
        EXPECT_EQ(placement.has_value(), c.found) << c.name;
        EXPECT_EQ(placement && placement->position.has_value(), c.placed) << c.name;
    }
}

TEST_F(FormPosTest, AMissingFileHoldsNothing)
{
    EXPECT_FALSE(pos.Load());
}

TEST_F(FormPosTest, WithoutThePositionOnlyTheSizeIsWritten)
{
    ASSERT_TRUE(pos.Save({ QSize(700, 500), false, QPoint(10, 10) }, false).isEmpty());
    const auto placement = pos.Load();
    ASSERT_TRUE(placement);
    EXPECT_FALSE(placement->position);
}

TEST_F(FormPosTest, AFolderInTheWayIsReported)
{
    // A folder at the file's path makes the write fail, and Save must report this in its returned
    // text.
    ASSERT_TRUE(QDir().mkpath(pos.Path()));
    EXPECT_FALSE(pos.Save({ QSize(700, 500), false, QPoint(10, 10) }, true).isEmpty());
}

} // namespace
