// The /proc backend on a fixture tree, and once on the real /proc.
#include "platform/process_list.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST(ProcProcessListTest, ListsEveryProcessOfALargeTree)
{
    QTemporaryDir root;
    for (int pid = 1; pid <= 300; ++pid) {
        const QString folder = root.path() + QStringLiteral("/%1/").arg(pid);
        Write(folder + QStringLiteral("cmdline"), QByteArray("/usr/bin/prog") + QByteArray::number(pid) + '\0');
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/prog%1").arg(pid), folder + QStringLiteral("exe")));
    }
    // Not processes: a file and a named folder; a folder whose process vanished has nothing left to read.
    Write(root.path() + QStringLiteral("/uptime"), "1.0 2.0\n");
    Write(root.path() + QStringLiteral("/self1/cmdline"), QByteArray("/usr/bin/notme\0", 15));
    QDir().mkpath(root.path() + QStringLiteral("/4242"));

    std::vector<std::string> names;
    ASSERT_TRUE(CreateProcessList(root.path())->Scan(names));
    EXPECT_EQ(names.size(), 300u);
    EXPECT_TRUE(Contains(names, "prog1"));
    EXPECT_TRUE(Contains(names, "prog300"));
    EXPECT_FALSE(Contains(names, "notme"));
}

TEST(ProcProcessListTest, AnUnreadableRootIsAFailedScan)
{
    std::vector<std::string> names { "stale" };
    EXPECT_FALSE(CreateProcessList(QStringLiteral("/nonexistent/proc"))->Scan(names));
    EXPECT_TRUE(names.empty());
}

TEST(ProcProcessListTest, SeesAScriptRunBySh)
{
    QTemporaryDir dir;
    const QString script = dir.path() + QStringLiteral("/zentrova-probe.sh");
    Write(script, "read line\n"); // waits on its standard input, which the test holds open
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), { script });
    ASSERT_TRUE(shell.waitForStarted());
    std::vector<std::string> names;
    bool seen = false;
    for (int attempt = 0; attempt < 50 && !seen; ++attempt) {
        ASSERT_TRUE(CreateProcessList()->Scan(names));
        seen = Contains(names, "zentrova-probe");
        if (!seen) {
            QThread::msleep(20); // the child may not have exec'd yet
        }
    }
    shell.kill();
    shell.waitForFinished();
    EXPECT_TRUE(seen);
}
