/*
 * Checks that VersionLabel puts "Version " before the version text cut at its second dot, keeping
 * shorter or empty text whole.
 */
#include "app/version_label.h"

#include <gtest/gtest.h>

TEST(VersionLabel, UpToTheSecondDot)
{
    const std::pair<const char*, const char*> cases[] = {
        { "1.3.0.0", "Version 1.3" },
        { "0.1.0", "Version 0.1" },
        { "2.0", "Version 2.0" },
        { "7", "Version 7" },
        { "", "Version " },
    };
    for (const auto& [version, label] : cases) {
        EXPECT_EQ(VersionLabel(QString::fromLatin1(version)), QString::fromLatin1(label)) << version;
    }
}
