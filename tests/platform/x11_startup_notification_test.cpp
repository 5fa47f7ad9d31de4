// The startup notification of a later start: the id on the window, and the "remove" message to the root window.
#include "platform/startup_notification.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Waits up to 10 seconds and returns only standard output decoded as UTF-8. Standard error and the
// exit code are dropped, so a missing or failing tool yields an empty string.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the hexadecimal id from xwininfo's "Window id:" line. Without a match it returns 0, which
// the test below treats as having no usable X display.
quint64 RootWindow()
{
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)"))
                                           .match(RunTool(QStringLiteral("xwininfo"), { QStringLiteral("-root") }));
    return id.hasMatch() ? id.captured(1).toULongLong(nullptr, 16) : 0;
}

} // namespace

TEST(StartupNotification, TheRemoveMessageQuotesTheId)
{
    EXPECT_EQ(StartupRemoveMessage("kate-123_TIME456"), QByteArray("remove: ID=\"kate-123_TIME456\""));
    // Each quote and each backslash inside the id gets a backslash before the whole id is wrapped
    // in quotes.
    EXPECT_EQ(StartupRemoveMessage("a\"b\\c"), QByteArray("remove: ID=\"a\\\"b\\\\c\""));
}

TEST(StartupNotification, TheWindowCarriesTheIdAndTheLaunchIsEnded)
{
    const quint64 root = RootWindow();
    ASSERT_NE(root, 0u);
    // The id is set on the root window so that xprop can read it back; the expected text shows it
    // stored with type UTF8_STRING.
    ASSERT_TRUE(SetStartupId(root, "launcher/zentrova/2-0_TIME1234"));
    EXPECT_EQ(
        RunTool(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_STARTUP_ID") }).trimmed(),
        QStringLiteral("_NET_STARTUP_ID(UTF8_STRING) = \"launcher/zentrova/2-0_TIME1234\""));

    QProcess watcher;
    watcher.start(
        QStringLiteral("xev"), { QStringLiteral("-root"), QStringLiteral("-event"), QStringLiteral("property") });
    ASSERT_TRUE(watcher.waitForStarted(10000));
    QTest::qWait(300); // xev selects the events before the messages go out
    const QByteArray id = "launcher/zentrova/2-0_TIME1234"; // 44 bytes with the words and the end: three pieces
    ASSERT_TRUE(EndStartupNotification(id));
    QString seen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seen += QString::fromUtf8(watcher.readAllStandardOutput());
            // Output is accumulated across polls because xev's lines can arrive over several
            // reads. The wait ends at two continuation messages, and the count below then expects
            // exactly one begin message.
            return seen.count(QStringLiteral("(_NET_STARTUP_INFO)")) == 2;
        },
        10000))
        << seen.toStdString();
    EXPECT_EQ(seen.count(QStringLiteral("(_NET_STARTUP_INFO_BEGIN)")), 1);
    // xev runs until it is killed, so it is stopped explicitly and reaped.
    watcher.kill();
    watcher.waitForFinished();
}
