/*
 * Tests three Linux platform pieces: the zone bias read from TZ, the clock setter, and the POSIX
 * UDP socket's name resolution. ScopedTimeZone sets TZ for one test and restores the old value on
 * destruction, so nested scopes unwind in reverse order. The clock-setter tests pass recording
 * lambdas in place of the D-Bus call and clock_settime. This lets them check which path was taken
 * and what value reached it without touching the real clock. The ZENTROVA_TEST variable must make
 * the setter refuse before either path runs.
 */
#include "platform/linux/linux_clock_setter.h"
#include "platform/linux/localtime_zone_bias.h"
#include "platform/linux/system_clock.h"
#include "platform/udp_socket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <stdexcept>

namespace {

// A UTC date-time from whole days and seconds.
constexpr double Utc(int days, int seconds)
{
    // Fractional days; for example, Utc(45746, 3600) is 45746 + 3600/86400 = 45746.041666... days,
    // 01:00 UTC on day 45746.
    return days + seconds / 86400.0;
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone
{
public:
    // Whether TZ was set at all is kept apart from its value, because an unset TZ and an empty one
    // are not the same to the C library.
    explicit ScopedTimeZone(const char* zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
    }
    ~ScopedTimeZone()
    {
        if (m_had) {
            qputenv("TZ", m_old);
        } else {
            qunsetenv("TZ");
        }
    }

private:
    bool m_had;
    QByteArray m_old;
};

struct BiasCase
{
    std::string name;
    const char* zone;
    double utc;
    int bias;
};

class LocaltimeBias : public testing::TestWithParam<BiasCase>
{ };

TEST_P(LocaltimeBias, IsMinutesWithTheWindowsSign)
{
    const ScopedTimeZone zone(GetParam().zone);
    // Bias is the minutes to add to local time to get UTC, so it is positive west of Greenwich.
    // Berlin in winter (UTC+1) gives -60, New York in winter (UTC−5) gives 300, and the POSIX rule
    // XST3 (three hours west) gives 180. The Berlin rows at seconds 3599 and 3600 of day 45746 sit
    // on either side of the switch.
    EXPECT_EQ(LocaltimeZoneBias().BiasMinutesAt(GetParam().utc), GetParam().bias);
}

// 15 January and 15 July 2025 at noon UTC; Berlin switched on 30 March 2025 at 01:00 UTC.
INSTANTIATE_TEST_SUITE_P(Rows, LocaltimeBias,
    testing::Values(BiasCase { "BerlinWinter", "Europe/Berlin", Utc(45672, 43200), -60 },
        BiasCase { "BerlinSummer", "Europe/Berlin", Utc(45853, 43200), -120 },
        BiasCase { "BerlinLastSecondOfWinterTime", "Europe/Berlin", Utc(45746, 3599), -60 },
        BiasCase { "BerlinFirstSecondOfSummerTime", "Europe/Berlin", Utc(45746, 3600), -120 },
        BiasCase { "NewYorkWinter", "America/New_York", Utc(45672, 43200), 300 },
        BiasCase { "NewYorkSummer", "America/New_York", Utc(45853, 43200), 240 },
        BiasCase { "Utc", "UTC", Utc(45672, 43200), 0 },
        BiasCase { "KolkataHalfHour", "Asia/Kolkata", Utc(45672, 43200), -330 },
        BiasCase { "LordHoweHalfHourDaylightSaving", "Australia/Lord_Howe", Utc(45672, 43200), -660 },
        BiasCase { "LordHoweStandard", "Australia/Lord_Howe", Utc(45853, 43200), -630 },
        BiasCase { "PosixRuleWithoutDatabase", "XST3", Utc(45672, 43200), 180 }),
    [](const testing::TestParamInfo<BiasCase>& row) { return row.param.name; });

TEST(LocaltimeBias, FollowsAChangeOfTzBetweenCalls)
{
    // The bias object is built before either zone is set, so each call must read TZ afresh rather
    // than keep the value from construction.
    const LocaltimeZoneBias bias;
    const ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(bias.BiasMinutesAt(Utc(45672, 43200)), -60);
    const ScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(bias.BiasMinutesAt(Utc(45672, 43200)), -540);
}

// Stand-ins for the D-Bus call and clock_settime that only record what reached them.
struct RecordedOperations
{
    ClockSetOperations Operations()
    {
        // Each lambda appends the microseconds it received and returns the preset answer, so a
        // test checks both the value passed and how many calls happened.
        return { [this](std::int64_t us) {
                    timedatedCalls.push_back(us);
                    return timedated;
                },
            [this](std::int64_t us) {
                realtimeCalls.push_back(us);
                return realtimeError;
            } };
    }

    TimedateAnswer timedated;
    int realtimeError = 0;
    std::vector<std::int64_t> timedatedCalls;
    std::vector<std::int64_t> realtimeCalls;
};

// The test runner sets ZENTROVA_TEST; set it here too, so that running this file by hand is as safe.
class ClockSetterUnderTest : public testing::Test
{
protected:
    void SetUp() override { qputenv("ZENTROVA_TEST", "1"); }
};

TEST_F(ClockSetterUnderTest, RefusesBeforeCallingAnything)
{
    RecordedOperations recorded;
    // The service would report success, so an empty call list shows the refusal came from the
    // guard and not from an answer.
    recorded.timedated.kind = TimedateAnswer::Kind::Done;
    LinuxClockSetter setter(recorded.Operations());
    QString why;
    EXPECT_FALSE(setter.SetUtc(1765281600000000, why));
    EXPECT_TRUE(why.contains(u"ZENTROVA_TEST")) << why.toStdString();
    EXPECT_TRUE(recorded.timedatedCalls.empty());
    EXPECT_TRUE(recorded.realtimeCalls.empty());
}

TEST_F(ClockSetterUnderTest, TheBackendOfThisPlatformRefusesToo)
{
    // The current time, so that even a broken guard would leave the clock where it is.
    const double utcNow = SystemClock().UtcNow();
    // Turns days counted from day 0 into microseconds since 1970, since day 25569 is the Unix
    // epoch in the timestamp tests; for example, 25569.5 gives 0.5 × 86400e6 = 43,200,000,000.
    const auto now = std::llround((utcNow - 25569.0) * 86400e6);
    QString why;
    EXPECT_FALSE(CreateClockSetter()->SetUtc(now, why));
    EXPECT_TRUE(why.contains(u"ZENTROVA_TEST")) << why.toStdString();
}

struct DispatchCase
{
    std::string name;
    TimedateAnswer timedated;
    int realtimeError;
    bool set;
    bool realtimeCalled;
    const char16_t* reasonHas;
};

class ClockSetDispatch : public testing::TestWithParam<DispatchCase>
{ };

TEST_P(ClockSetDispatch, UsesTheServiceWhenItAnswersElseTheRealtimeClock)
{
    RecordedOperations recorded;
    recorded.timedated = GetParam().timedated;
    recorded.realtimeError = GetParam().realtimeError;
    QString why;
    // The service is tried exactly once in every row with the same value. A Refused answer ends
    // the attempt, and only Unreachable falls through to the realtime clock.
    EXPECT_EQ(SetClockThrough(recorded.Operations(), 1765281600123456, why), GetParam().set);
    EXPECT_EQ(recorded.timedatedCalls, (std::vector<std::int64_t> { 1765281600123456 }));
    EXPECT_EQ(recorded.realtimeCalls.size(), GetParam().realtimeCalled ? 1u : 0u);
    if (GetParam().realtimeCalled) {
        EXPECT_EQ(recorded.realtimeCalls[0], 1765281600123456);
    }
    // An empty expected text matches any reason, so the success rows leave the reason unchecked;
    // the others match case-insensitively.
    EXPECT_TRUE(why.contains(QStringView(GetParam().reasonHas), Qt::CaseInsensitive)) << why.toStdString();
}

using Kind = TimedateAnswer::Kind;

// The rows map each failure to the reason text it must produce. The automatic-sync error gives
// "automatic time synchronization is on", AccessDenied, InteractiveAuthorizationRequired and EPERM
// give "no right", any other service error keeps its own message, and EINVAL gives "did not set
// the clock".
INSTANTIATE_TEST_SUITE_P(Rows, ClockSetDispatch,
    testing::Values(DispatchCase { "ServiceSetsTheClock", { Kind::Done, {}, {} }, 0, true, false, u"" },
        DispatchCase { "AutomaticSynchronizationIsOn",
            { Kind::Refused, QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
                QStringLiteral("Automatic time synchronization is enabled") },
            0, false, false, u"automatic time synchronization is on" },
        DispatchCase { "PolkitDenies",
            { Kind::Refused, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("denied") }, 0,
            false, false, u"no right" },
        DispatchCase { "NoAgentToAsk",
            { Kind::Refused, QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                QStringLiteral("Interactive authentication required.") },
            0, false, false, u"no right" },
        DispatchCase { "OtherServiceError",
            { Kind::Refused, QStringLiteral("org.freedesktop.DBus.Error.NoReply"), QStringLiteral("no reply") }, 0,
            false, false, u"no reply" },
        DispatchCase { "NoServiceRealtimeClockSets", { Kind::Unreachable, {}, {} }, 0, true, true, u"" },
        DispatchCase { "NoServiceNoCapability", { Kind::Unreachable, {}, {} }, EPERM, false, true, u"no right" },
        DispatchCase {
            "NoServiceTimeRejected", { Kind::Unreachable, {}, {} }, EINVAL, false, true, u"did not set the clock" }),
    [](const testing::TestParamInfo<DispatchCase>& row) { return row.param.name; });

TEST(PosixUdpSocket, ResolvesDottedAddressesAndLocalhost)
{
    const auto socket = CreateUdpSocket();
    EXPECT_EQ(socket->Resolve(QStringLiteral("127.0.0.1")), 0x7F000001u);
    EXPECT_EQ(socket->Resolve(QStringLiteral("10.20.30.40")), 0x0A141E28u);
    EXPECT_EQ(socket->Resolve(QStringLiteral("localhost")), 0x7F000001u);
}

class PosixUdpSocketReservedName : public testing::TestWithParam<const char*>
{ };

// RFC 6761 section 6.4: such names never resolve, and never reach the network.
TEST_P(PosixUdpSocketReservedName, FailsAtOnce)
{
    // Any case, a trailing dot, the bare label and the empty string must all throw.
    EXPECT_THROW(CreateUdpSocket()->Resolve(QString::fromUtf8(GetParam())), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Rows, PosixUdpSocketReservedName,
    testing::Values("time.zentrova.invalid", "INVALID", "time.invalid.", "Time.Invalid", ""),
    [](const testing::TestParamInfo<const char*>& row) { return "Name" + std::to_string(row.index); });

TEST(PosixUdpSocket, HasNothingToReadBeforeTheFirstSend)
{
    const auto socket = CreateUdpSocket();
    std::uint8_t buffer[48];
    UdpEndpoint from;
    // With nothing sent, a zero-timeout wait finds nothing to read and Receive must report false.
    EXPECT_FALSE(socket->WaitReadable(0));
    EXPECT_FALSE(socket->Receive(buffer, from));
}

} // namespace
