/*
 * Tests the per-display single-instance guard. The first LocalSingleInstance in a runtime folder
 * to call TryBecomePrimary holds a lock file and a local socket there. Later guards for the same
 * display fail to become primary and call WakePrimary instead, which sends one line that the
 * primary turns into ActivationRequested carrying an ActivationToken. The token helpers are tested
 * on their own: validity, the wake-message text both ways, reading the environment, and setting it
 * around showing a window. The socket tests rely on the fixture's application and on QSignalSpy
 * waits, which run the event loop that accepts and reads connections.
 */
#include "platform/linux/local_single_instance.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

// Lets googletest print a token in failed comparisons as the kind's integer value followed by the
// quoted token bytes, instead of raw memory.
void PrintTo(const ActivationToken& token, std::ostream* out)
{
    *out << static_cast<int>(token.kind) << " '" << token.value.toStdString() << "'";
}

namespace {

using Kind = ActivationToken::Kind;

// Each test gets a fresh temporary runtime folder, so lock and socket files never carry over
// between tests.
struct SingleInstanceFixture : ::testing::Test
{
    // Created once for the suite, because the socket waits and signal spies below need an event
    // loop.
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    // Removed with its contents when the test ends, which also clears anything a test left behind.
    QTemporaryDir runtime;
};

} // namespace

TEST_F(SingleInstanceFixture, SecondInstanceWakesTheFirst)
{
    // Both guards name display :7 in the same folder, so they contend for the same lock.
    LocalSingleInstance first(runtime.path(), QStringLiteral(":7"));
    LocalSingleInstance second(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(first.TryBecomePrimary());
    // The second guard fails while the first holds the lock. The permission check after it masks
    // out the owner and user read and write bits and expects nothing else set.
    EXPECT_FALSE(second.TryBecomePrimary());
    // Only this user may wake it.
    EXPECT_EQ(QFileInfo(first.SocketPath()).permissions()
            & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
        QFile::Permissions());

    // The spy must exist before the wake so the emitted signal is recorded. wait() runs the event
    // loop that lets the primary accept and read the connection.
    QSignalSpy woken(&first, &SingleInstance::ActivationRequested);
    // An empty token is sent as the bare show line.
    EXPECT_TRUE(second.WakePrimary({}));
    EXPECT_TRUE(woken.wait(5000));
}

TEST_F(SingleInstanceFixture, OtherDisplayIsAnotherInstanceAndReleaseHandsOver)
{
    LocalSingleInstance first(runtime.path(), QStringLiteral(":7"));
    // A different display gets its own lock and socket in the same folder, so it becomes primary
    // alongside the first.
    LocalSingleInstance otherDisplay(runtime.path(), QStringLiteral(":8"));
    LocalSingleInstance next(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(first.TryBecomePrimary());
    EXPECT_TRUE(otherDisplay.TryBecomePrimary());
    EXPECT_FALSE(next.TryBecomePrimary());
    // Release removes the socket file and gives up the lock without destroying the object, so a
    // waiting guard for :7 can take over.
    first.Release();
    EXPECT_FALSE(QFile::exists(first.SocketPath()));
    EXPECT_TRUE(next.TryBecomePrimary());
}

TEST_F(SingleInstanceFixture, LockAndSocketLeftByACrashedInstanceAreTakenOver)
{
    // The probe only supplies the lock and socket paths; it never tries to become primary.
    LocalSingleInstance probe(runtime.path(), QStringLiteral(":7"));
    // What a killed instance leaves: a lock file naming a process that no longer runs, and a socket file.
    QFile lock(probe.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // One field per line: a process id the test takes to be unused, a program name, this host's
    // name and this machine's id. Host and machine match this one, so only the process is gone.
    lock.write("999999\nzentrova\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n');
    lock.close();
    // An ordinary empty file sits where the socket should be. The new primary still has to listen
    // on this path, as the wake below proves.
    QFile socket(probe.SocketPath());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    LocalSingleInstance next(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(next.TryBecomePrimary());
    // A third guard proves that the taken-over socket really accepts wakes.
    LocalSingleInstance later(runtime.path(), QStringLiteral(":7"));
    QSignalSpy woken(&next, &SingleInstance::ActivationRequested);
    EXPECT_TRUE(later.WakePrimary({}));
    EXPECT_TRUE(woken.wait(5000));
}

TEST_F(SingleInstanceFixture, WakeWithoutAPrimaryFails)
{
    LocalSingleInstance lonely(runtime.path(), QStringLiteral(":9"));
    // Nothing has become primary for :9 in this folder, so there is nothing to connect to and the
    // wake reports false.
    EXPECT_FALSE(lonely.WakePrimary({}));
}

// The display names one instance: its screen number does not count, and what would leave the runtime folder is
// replaced.
TEST_F(SingleInstanceFixture, OneInstanceADisplayWhateverItsScreenOrCharacters)
{
    // DISPLAY is saved and restored around the table, so later tests keep the value the process
    // started with.
    const QByteArray saved = qgetenv("DISPLAY");
    // Each pair is a DISPLAY value and the session name expected from it. A trailing screen number
    // after the display number is dropped, so :0.0 gives :0 and host:12.3 gives host:12. A dot
    // before the colon, a dot with no screen digits, a value without a colon and a non-numeric
    // display are all kept whole.
    const std::pair<const char*, const char*> displays[] = {
        { ":0.0", ":0" },
        { ":1", ":1" },
        { "host:12.3", "host:12" },
        { "host.example:0", "host.example:0" },
        { ":0.", ":0." },
        { "0.1", "0.1" },
        { "a:b.1", "a:b.1" },
    };
    for (const auto& [display, session] : displays) {
        SCOPED_TRACE(display);
        qputenv("DISPLAY", display);
        EXPECT_EQ(LocalSingleInstance::SessionDisplay(), QString::fromLatin1(session));
    }
    // qputenv with an empty value would leave DISPLAY set but empty, so a variable that was unset
    // at the start is removed again.
    qputenv("DISPLAY", saved);
    if (saved.isEmpty()) {
        qunsetenv("DISPLAY");
    }
    // The name holds a path, a space and a non-ASCII letter. ../x/:1 é becomes .._x_:1__ in the
    // file name: each slash, the space and é are turned into an underscore, so the socket stays
    // directly in the runtime folder.
    const LocalSingleInstance odd(runtime.path(), QStringLiteral("../x/:1 é"));
    EXPECT_EQ(QFileInfo(odd.SocketPath()).path(), runtime.path());
    // startsWith, because the file name may go on after the display part.
    EXPECT_TRUE(QFileInfo(odd.SocketPath()).fileName().startsWith(QStringLiteral("zentrova-.._x_:1__")));
}

TEST(ActivationToken, ValidIsPrintableAsciiWithoutSpacesUpTo256Bytes)
{
    // Valid means 1 to 256 bytes, each printable ASCII other than space. ! and ~ are the two ends
    // of that range, 256 bytes passes and 257 fails. An empty value, whitespace, control
    // characters, DEL and UTF-8 bytes are refused.
    const std::pair<QByteArray, bool> cases[] = {
        { "kwin-1234-host-zentrova-0_TIME5678", true }, { "!~", true }, { QByteArray(256, 'a'), true },
        { QByteArray(257, 'a'), false }, { "", false }, { "with space", false }, { "tab\t", false },
        { "line\nbreak", false }, { "del\x7f", false }, { "\xc3\xa4", false }, // not ASCII
    };
    for (const auto& [value, valid] : cases) {
        // Streaming the value names the failing case in the message.
        EXPECT_EQ(IsValidActivationToken(value), valid) << value.toStdString();
    }
}

TEST(ActivationToken, WakeMessagesAndWhatIsRefused)
{
    const ActivationToken x11 { Kind::X11StartupId, "id_TIME42" };
    const ActivationToken wayland { Kind::WaylandActivation, "e6b1c6f8" };
    // The encoded line ends with a newline, which the primary uses to find where a message stops.
    EXPECT_EQ(EncodeWakeMessage({}), QByteArray("show\n"));
    EXPECT_EQ(EncodeWakeMessage(x11), QByteArray("activate x11 id_TIME42\n"));
    EXPECT_EQ(EncodeWakeMessage(wayland), QByteArray("activate wayland e6b1c6f8\n"));
    // An invalid token is dropped rather than sent, which leaves the plain show line.
    EXPECT_EQ(EncodeWakeMessage({ Kind::X11StartupId, "bad token" }), QByteArray("show\n"));

    // Decoding takes a line without its newline. It accepts only exactly show, or activate
    // followed by a known kind word (x11 or wayland) and one valid token. Anything else gives
    // nullopt: a 257-byte token, a missing or empty token, a second word, a control character,
    // text after show, or a different case. show decodes to an empty token, which is how a bare
    // wake differs from an activation.
    const std::pair<QByteArray, std::optional<ActivationToken>> cases[] = {
        { "show", ActivationToken {} },
        { "activate x11 id_TIME42", x11 },
        { "activate wayland e6b1c6f8", wayland },
        { "activate x11 " + QByteArray(256, 't'), ActivationToken { Kind::X11StartupId, QByteArray(256, 't') } },
        { "activate x11 " + QByteArray(257, 't'), std::nullopt },
        { "activate mir token", std::nullopt },
        { "activate x11", std::nullopt },
        { "activate x11 ", std::nullopt },
        { "activate x11 two words", std::nullopt },
        { "activate x11 bell\a", std::nullopt },
        { "show please", std::nullopt },
        { "SHOW", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [line, token] : cases) {
        EXPECT_EQ(DecodeWakeMessage(line), token) << line.toStdString();
    }
}

TEST(ActivationToken, TakenFromTheEnvironmentWaylandFirst)
{
    struct Case
    {
        const char* name;
        QByteArray startupId; // empty: unset
        QByteArray wayland;
        ActivationToken expected;
    };
    // When both variables hold valid tokens, XDG_ACTIVATION_TOKEN wins. An invalid one is skipped
    // and DESKTOP_STARTUP_ID is used instead. With neither set the result is an empty token.
    const Case cases[] = {
        { "none", {}, {}, {} },
        { "x11", "id_TIME1", {}, { Kind::X11StartupId, "id_TIME1" } },
        { "wayland first", "id_TIME1", "w1", { Kind::WaylandActivation, "w1" } },
        { "an invalid one is passed over", "id_TIME1", "bad token", { Kind::X11StartupId, "id_TIME1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are cleared at the start of each case so nothing leaks in from a previous
        // case or the outer environment. An empty field means the variable stays unset.
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        if (!c.startupId.isEmpty()) {
            qputenv("DESKTOP_STARTUP_ID", c.startupId);
        }
        if (!c.wayland.isEmpty()) {
            qputenv("XDG_ACTIVATION_TOKEN", c.wayland);
        }
        EXPECT_EQ(ActivationTokenFromEnvironment(), c.expected);
    }
    // Left unset so later tests do not see a token.
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

TEST(ActivationToken, SetForTheShowingOnItsOwnPlatformOnly)
{
    struct Case
    {
        const char* name;
        ActivationToken token;
        const char* platform;
        QByteArray startupId; // what the environment holds while the window is shown
        QByteArray wayland;
    };
    // The token is put into the environment only for the show callback, and only when its kind
    // matches the platform. A Wayland token under wayland or wayland-egl sets
    // XDG_ACTIVATION_TOKEN. An X11 token is never set here, and a mismatched kind or an invalid
    // token sets nothing.
    const Case cases[] = {
        { "wayland", { Kind::WaylandActivation, "w1" }, "wayland", {}, "w1" },
        { "wayland-egl", { Kind::WaylandActivation, "w1" }, "wayland-egl", {}, "w1" },
        { "x11, handed to the window manager by the caller instead", { Kind::X11StartupId, "id_TIME1" }, "xcb", {},
            {} },
        { "wayland token on x11", { Kind::WaylandActivation, "w1" }, "xcb", {}, {} },
        { "x11 token on wayland", { Kind::X11StartupId, "id_TIME1" }, "wayland", {}, {} },
        { "none", {}, "xcb", {}, {} },
        { "invalid", { Kind::WaylandActivation, "bad token" }, "wayland", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts calls to prove the callback runs exactly once in every case, even when no token
        // is set.
        int shown = 0;
        ShowWithActivationToken(c.token, QString::fromLatin1(c.platform), [&] {
            ++shown;
            EXPECT_EQ(qgetenv("DESKTOP_STARTUP_ID"), c.startupId);
            EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), c.wayland);
        });
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID")); // programs started later do not inherit it
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }
}

TEST_F(SingleInstanceFixture, ASecondStartPassesItsTokenOn)
{
    LocalSingleInstance first(runtime.path(), QStringLiteral(":7"));
    LocalSingleInstance second(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(first.TryBecomePrimary());
    QSignalSpy woken(&first, &SingleInstance::ActivationRequested);
    const ActivationToken token { Kind::WaylandActivation, "e6b1c6f8-2a" };
    EXPECT_TRUE(second.WakePrimary(token));
    ASSERT_TRUE(woken.wait(5000));
    // The signal's first argument carries the token the second start sent, unchanged across the
    // socket.
    EXPECT_EQ(woken.at(0).at(0).value<ActivationToken>(), token);
}

// What other processes may send: the bare message of earlier versions still works, a line may come in pieces, and
// junk (an unknown line, a bad token, an endless line) wakes nothing.
TEST_F(SingleInstanceFixture, EarlierVersionsAndJunkOnTheSocket)
{
    LocalSingleInstance first(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(first.TryBecomePrimary());
    QSignalSpy woken(&first, &SingleInstance::ActivationRequested);
    // Each send opens its own connection, writes the pieces one at a time and disconnects.
    // processEvents after every piece lets the primary read that piece before the next one
    // arrives, so a line can truly arrive split.
    const auto send = [&first](const QList<QByteArray>& pieces) {
        QLocalSocket socket;
        socket.connectToServer(first.SocketPath());
        ASSERT_TRUE(socket.waitForConnected(5000));
        for (const QByteArray& piece : pieces) {
            ASSERT_EQ(socket.write(piece), piece.size());
            ASSERT_TRUE(socket.waitForBytesWritten(5000));
            QCoreApplication::processEvents();
        }
        socket.disconnectFromServer();
    };
    // One connection carries an unknown line, a token with a control byte, an unknown kind and a
    // 4000-byte line. None of them may emit.
    send({ "hello\n", "activate x11 bad\x01token\n", "activate mir t\n", QByteArray(4000, 'x') + '\n' });
    // A 300-byte token is over the 256-byte limit.
    send({ "activate x11 " + QByteArray(300, 't') + '\n' });
    send({ "show\n" }); // what earlier versions send, after all the junk
    ASSERT_TRUE(QTest::qWaitFor([&woken] { return !woken.isEmpty(); }, 5000));
    QTest::qWait(100); // anything the junk might still wake would come now
    // Exactly one wake, and it comes from show, which proves every piece of junk was refused.
    ASSERT_EQ(woken.size(), 1);
    EXPECT_EQ(woken.at(0).at(0).value<ActivationToken>(), ActivationToken {});

    // The line is split inside the kind word and again before the newline, so the primary must
    // join the pieces before decoding.
    send({ "activate x", "11 id_TIME7", "\n" });
    ASSERT_TRUE(QTest::qWaitFor([&woken] { return woken.size() == 2; }, 5000));
    ASSERT_EQ(woken.size(), 2);
    EXPECT_EQ(woken.at(1).at(0).value<ActivationToken>(), (ActivationToken { Kind::X11StartupId, "id_TIME7" }));
}
