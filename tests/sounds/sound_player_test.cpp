/*
 * Checks TSoundPlayer against a fake sound output and a fake clock: which paths it plays, which
 * decoder it picks, and how requests made while a sound plays wait, are skipped or are refused.
 * The fixture wires one clock into the output, the output into the player, and both into a
 * TSoundTimeline that steps simulated time in an event loop. Tests schedule PlaySoundFile calls at
 * set milliseconds with RequestAt, which records the result and the simulated time the call
 * returned. They then read back what the output started, in order, through StartedNames.
 */
#include "sound_timeline.h"
#include "sounds/shipped_sounds.h"
#include "sounds/sound_player.h"
#include "support/fake_clock.h"
#include "support/fake_sound_output.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct SoundPlayerTest : ::testing::Test
{
    // The timeline's QEventLoop and QTimer need an application object, so one is made once for the
    // whole suite.
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    // Each test gets its own temporary folder, so files made by one test never reach another.
    QTemporaryDir dir;
    FakeClock clock;
    // Members are built in declaration order, so the clock exists before the output, and the
    // output before the player and timeline that hold references to it.
    FakeSoundOutput output { &clock };
    TSoundPlayer player { output };
    TSoundTimeline timeline { clock, output };

    // Writes content into the temporary folder and returns the full path. WriteOnly truncates, so
    // a second call with the same name replaces the file; the decode test uses this to change a
    // file.
    QString Make(const QString& name, const QByteArray& content = "RIFF")
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // Requests fileName at ms and records when the call returns and what it returned.
    struct Request
    {
        TPlayResult result = TPlayResult::NoFile;
        std::uint32_t returned = 0;
        bool done = false;
    };
    // The lambda holds request by reference, so the Request must outlive timeline.Run. When the
    // call waits for a sound to end, returned is later than ms.
    void RequestAt(std::uint32_t ms, const QString& fileName, Request& request, TWaitRule rule = TWaitRule::Queue)
    {
        timeline.At(ms, [this, fileName, &request, rule] {
            request.result = player.PlaySoundFile(fileName, rule);
            request.returned = timeline.Now();
            request.done = true;
        });
    }

    // Keeps only the bare file name, so expectations need not repeat the temporary folder.
    std::vector<QString> StartedNames() const
    {
        std::vector<QString> names;
        for (const FakeSoundOutput::Started& start : output.started) {
            names.push_back(QFileInfo(start.fileName).fileName());
        }
        return names;
    }
};

struct FileCase
{
    const char* name;
    const char* path; // relative to the temporary folder
    // File writes the path (making parent folders), Folder makes a directory at the path, and
    // Nothing leaves the path absent.
    enum
    {
        File,
        Folder,
        Nothing
    } kind;
    TPlayResult expected;
};

class PlaySoundFileFilter : public SoundPlayerTest, public ::testing::WithParamInterface<FileCase>
{ };

} // namespace

TEST_P(PlaySoundFileFilter, PlaysOnlyExistingWavAndMp3Files)
{
    const FileCase& row = GetParam();
    const QString path = dir.filePath(QString::fromUtf8(row.path));
    if (row.kind == FileCase::File) {
        // Makes parent folders first, for rows such as "a.wav/noise" where the extension is only
        // in a folder name.
        QDir().mkpath(QFileInfo(path).path());
        Make(QString::fromUtf8(row.path));
    } else if (row.kind == FileCase::Folder) {
        QDir().mkpath(path);
    }
    EXPECT_EQ(player.PlaySoundFile(path), row.expected);
    // A result other than Played must not have reached the output at all.
    EXPECT_EQ(output.started.size(), row.expected == TPlayResult::Played ? 1U : 0U);
}

// By these rows, the extension is matched without regard to case and only .wav or .mp3 play. A dot
// in a folder name does not count, a folder named like a sound is NoFile, and a name that is only
// ".wav" plays. The last argument names each case after its row.
INSTANTIATE_TEST_SUITE_P(Files, PlaySoundFileFilter,
    ::testing::Values(FileCase { "Missing", "gone.wav", FileCase::Nothing, TPlayResult::NoFile },
        FileCase { "UpperCaseWav", "Bell.WAV", FileCase::File, TPlayResult::Played },
        FileCase { "Mp3", "song.mp3", FileCase::File, TPlayResult::Played },
        FileCase { "Ogg", "song.ogg", FileCase::File, TPlayResult::Extension },
        FileCase { "Wave", "noise.wave", FileCase::File, TPlayResult::Extension },
        FileCase { "NoExtension", "noise", FileCase::File, TPlayResult::Extension },
        FileCase { "DotInFolderOnly", "a.wav/noise", FileCase::File, TPlayResult::Extension },
        FileCase { "FolderNamedWav", "x.wav", FileCase::Folder, TPlayResult::NoFile },
        FileCase { "OnlyExtension", ".wav", FileCase::File, TPlayResult::Played }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SoundPlayerTest, EmptyPathIsNoFile)
{
    EXPECT_EQ(player.PlaySoundFile(QString()), TPlayResult::NoFile);
}

// The decoder follows the extension whatever its case: "a.Mp3" gets Mp3.
TEST_F(SoundPlayerTest, DecoderFollowsTheExtension)
{
    EXPECT_EQ(player.PlaySoundFile(Make(QStringLiteral("a.Mp3"))), TPlayResult::Played);
    // Ends the first sound so that the second call starts at once; no timeline runs here to
    // release a wait.
    output.Finish();
    EXPECT_EQ(player.PlaySoundFile(Make(QStringLiteral("b.wav"))), TPlayResult::Played);
    ASSERT_EQ(output.started.size(), 2U);
    EXPECT_EQ(output.started[0].format, SoundOutput::Format::Mp3);
    EXPECT_EQ(output.started[1].format, SoundOutput::Format::Wav);
}

// A file that fails to decode is known only once its start was accepted: it ends at once, and the player answers
// Undecodable for it from then on without the output, until the file changes.
TEST_F(SoundPlayerTest, RemembersAFileThatFailedToDecodeUntilItChanges)
{
    const QString file = Make(QStringLiteral("junk.mp3"));
    // The fake output ends this path as undecodable on its next Update.
    output.undecodable.insert(file);
    EXPECT_EQ(player.PlaySoundFile(file), TPlayResult::Played);
    EXPECT_TRUE(player.IsSoundPlaying());
    // The failure shows up only at this Update, after PlaySoundFile has already answered Played.
    output.Update();
    EXPECT_FALSE(player.IsSoundPlaying());
    EXPECT_EQ(player.PlaySoundFile(file), TPlayResult::Undecodable);
    EXPECT_EQ(output.started.size(), 1U);
    // Rewriting the file with other, longer content counts as a change, so the remembered failure
    // no longer applies.
    Make(QStringLiteral("junk.mp3"), "ID3 now longer");
    EXPECT_EQ(player.PlaySoundFile(file), TPlayResult::Played);
    EXPECT_EQ(output.started.size(), 2U);
}

TEST_F(SoundPlayerTest, NoDeviceIsAnsweredAtOnce)
{
    // With no supported device the player answers NoDevice without starting anything.
    output.supported = false;
    EXPECT_EQ(player.PlaySoundFile(Make(QStringLiteral("fine.wav"))), TPlayResult::NoDevice);
    EXPECT_FALSE(player.IsSoundPlaying());
}

TEST_F(SoundPlayerTest, PlaysTheBuiltInAlarmFromMemory)
{
    // The built-in name is handed to the output as bytes. The test checks them against the shipped
    // Alarm.wav under the program folder, and their format as Wav.
    EXPECT_EQ(player.PlaySoundFile(QString::fromLatin1(ShippedAlarmResource)), TPlayResult::Played);
    ASSERT_EQ(output.started.size(), 1U);
    QFile shipped(QStringLiteral(ZEN_PROGRAM_DIR "/Sound/Alarm.wav"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(output.started[0].bytes, shipped.readAll());
    EXPECT_EQ(output.started[0].format, SoundOutput::Format::Wav);
}

// Trace: the first sound starts at 100 and runs 10000 ms, so it ends at 10100. The request at 2000
// waits until then, so its start comes exactly 10000 ms after the first. cutShort stays 0 because
// no sound was stopped early.
TEST_F(SoundPlayerTest, RequestDuringASoundStartsWhenItEnds)
{
    const QString first = Make(QStringLiteral("ten.wav"));
    const QString second = Make(QStringLiteral("next.wav"));
    output.lengths[first] = 10000;
    Request a;
    Request b;
    RequestAt(100, first, a);
    RequestAt(2000, second, b);
    timeline.Run(15000);
    ASSERT_TRUE(a.done && b.done);
    EXPECT_EQ(a.returned, 100U);
    EXPECT_EQ(b.result, TPlayResult::Played);
    EXPECT_GE(b.returned, 10100U); // only after the first sound was heard to its end
    ASSERT_EQ(output.started.size(), 2U);
    EXPECT_EQ(output.started[1].tick - output.started[0].tick, 10000U);
    EXPECT_EQ(output.cutShort, 0);
}

// Each later request waits nested inside the earlier one's wait, so the innermost, newest request
// is released first: 3, 2, then 1.
TEST_F(SoundPlayerTest, RequestsWaitingForALongSoundPlayLatestFirst)
{
    const QString song = Make(QStringLiteral("song.mp3"));
    output.lengths[song] = 30000;
    Request s;
    Request r1;
    Request r2;
    Request r3;
    RequestAt(100, song, s);
    RequestAt(1000, Make(QStringLiteral("1.wav")), r1);
    RequestAt(2000, Make(QStringLiteral("2.wav")), r2);
    RequestAt(3000, Make(QStringLiteral("3.wav")), r3);
    timeline.Run(40000);
    EXPECT_EQ(StartedNames(),
        (std::vector<QString> {
            QStringLiteral("song.mp3"), QStringLiteral("3.wav"), QStringLiteral("2.wav"), QStringLiteral("1.wav") }));
    EXPECT_TRUE(r1.done && r2.done && r3.done);
    EXPECT_EQ(output.cutShort, 0);
}

// The song runs from 100 to 5100. outer waits from 1000, and inner waits nested inside it from
// 2000, so inner is released first at 5100. The broken file then ends at once on the next Update.
// outer must start within a few 100 ms steps, by 5300. The request at 7000 gets Undecodable and
// starts nothing.
TEST_F(SoundPlayerTest, AFailedSoundHandsTheTurnOn)
{
    const QString song = Make(QStringLiteral("song.wav"));
    const QString broken = Make(QStringLiteral("broken.wav"));
    output.lengths[song] = 5000;
    output.undecodable.insert(broken);
    Request s;
    Request outer;
    Request inner;
    Request again;
    RequestAt(100, song, s);
    RequestAt(1000, Make(QStringLiteral("outer.wav")), outer);
    RequestAt(2000, broken, inner); // served first, ends at once: the outer request must not wait for ever
    RequestAt(7000, broken, again);
    timeline.Run(10000);
    EXPECT_EQ(inner.result, TPlayResult::Played);
    EXPECT_EQ(outer.result, TPlayResult::Played);
    EXPECT_LE(outer.returned, 5300U);
    EXPECT_EQ(again.result, TPlayResult::Undecodable);
    EXPECT_EQ(StartedNames(),
        (std::vector<QString> {
            QStringLiteral("song.wav"), QStringLiteral("broken.wav"), QStringLiteral("outer.wav") }));
    EXPECT_EQ(output.cutShort, 0);
}

// Ticks every second under a 60-second sound: at most one tick waits; the others are skipped instead of nesting a
// wait a second.
TEST_F(SoundPlayerTest, AtMostOneTickWaitsUnderALongSound)
{
    const QString song = Make(QStringLiteral("song.mp3"));
    const QString tick = Make(QStringLiteral("ClockTick.wav"));
    output.lengths[song] = 60000;
    output.lengths[tick] = 40;
    Request s;
    RequestAt(100, song, s);
    int mostWaiting = 0;
    int skipped = 0;
    // Requests a tick every 1000 ms from 1000 on, counting those answered Skipped.
    timeline.Every(1000, 1000, [&] {
        if (player.PlaySoundFile(tick, TWaitRule::AtMostOneWaiting) == TPlayResult::Skipped) {
            ++skipped;
        }
    });
    // Samples the number of waiting requests every 100 ms to find the largest.
    timeline.Every(100, 100, [&] { mostWaiting = std::max(mostWaiting, player.WaitingRequests()); });
    timeline.Run(63000);
    EXPECT_EQ(mostWaiting, 1);
    // Trace: the song plays from 100 to 60100. The tick at 1000 waits, and the ticks at 2000
    // through 60000 are skipped: 59 of them. Then the waiting tick plays, followed by the ticks at
    // 61000 and 62000; Run stops at 63000 before that step's actions.
    EXPECT_EQ(skipped, 59);
    // After the song: the one waiting tick, then a tick a second.
    EXPECT_EQ(output.StartsOf(tick), 1 + 2);
    EXPECT_EQ(output.cutShort, 0);
}

// AtMostOneWaiting limits only ticks: a Queue request made later still waits too, and as the
// newest it plays before the tick.
TEST_F(SoundPlayerTest, OtherRequestsStillQueueBehindAWaitingTick)
{
    const QString song = Make(QStringLiteral("song.mp3"));
    const QString tick = Make(QStringLiteral("ClockTick.wav"));
    output.lengths[song] = 5000;
    Request s;
    Request t;
    Request alarm;
    RequestAt(100, song, s);
    RequestAt(1000, tick, t, TWaitRule::AtMostOneWaiting);
    RequestAt(2000, Make(QStringLiteral("alarm.wav")), alarm);
    timeline.Run(9000);
    EXPECT_EQ(StartedNames(),
        (std::vector<QString> {
            QStringLiteral("song.mp3"), QStringLiteral("alarm.wav"), QStringLiteral("ClockTick.wav") }));
}

TEST_F(SoundPlayerTest, EndAllReleasesStackedWaitsAndRefusesLaterSounds)
{
    const QString song = Make(QStringLiteral("song.mp3"));
    output.lengths[song] = 60000;
    Request s;
    // The vector is sized before the lambdas take references to its elements, so it never
    // reallocates under them.
    std::vector<Request> waiting(3);
    RequestAt(100, song, s);
    for (int i = 0; i < 3; ++i) {
        RequestAt(1000 * (i + 1), Make(QStringLiteral("%1.wav").arg(i)), waiting[i]);
    }
    int waitingAtEnd = 0;
    timeline.At(4000, [&] {
        waitingAtEnd = player.WaitingRequests();
        // EndAll runs while three requests wait nested under the song.
        player.EndAll();
    });
    timeline.Run(5000);
    EXPECT_EQ(waitingAtEnd, 3);
    for (const Request& request : waiting) {
        EXPECT_TRUE(request.done);
        EXPECT_EQ(request.result, TPlayResult::Refused);
        // Each waiting call returns Refused within two timeline steps of EndAll.
        EXPECT_LT(request.returned, 4200U);
    }
    EXPECT_EQ(output.started.size(), 1U);
    EXPECT_FALSE(output.playing); // the playing sound stopped with the device
    EXPECT_GE(output.closes, 1);
    EXPECT_FALSE(player.IsSoundPlaying());
    EXPECT_EQ(player.PlaySoundFile(Make(QStringLiteral("late.wav"))), TPlayResult::Refused);
}

TEST_F(SoundPlayerTest, NameThatIsNotUtf8IsSilent)
{
    // The last name byte is not valid UTF-8.
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.wav";
    QFile file;
    // fopen takes the raw bytes, so the file exists under exactly that name, bypassing QFile's
    // name encoding.
    ASSERT_TRUE(file.open(std::fopen(name.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    file.close();
    // The decoded name does not match the bytes on disk, so the player answers NoFile and starts
    // nothing.
    EXPECT_EQ(player.PlaySoundFile(QFile::decodeName(name)), TPlayResult::NoFile);
    EXPECT_TRUE(output.started.empty());
}

// When the application's event loops end (the program quits without its exit sequence), every wait returns at once
// and would spin: the player ends instead. Run in a child process, as quitting marks this thread for good.
TEST_F(SoundPlayerTest, WaitsEndWhenTheEventLoopsEnd)
{
    // EXPECT_EXIT runs the block in a child process. The child exits with 0 only if the waiting
    // request was refused, the player reports Ended, and just the song started.
    EXPECT_EXIT(
        {
            ::alarm(20); // a wait that spins ends the child instead of hanging the test
            const QString song = Make(QStringLiteral("song.mp3"));
            output.lengths[song] = 60000;
            Request s;
            Request waiting;
            RequestAt(100, song, s);
            RequestAt(1000, Make(QStringLiteral("next.wav")), waiting);
            timeline.At(2000, [] { QCoreApplication::exit(0); });
            timeline.Run(3000);
            const bool ended = waiting.done && waiting.result == TPlayResult::Refused && player.Ended()
                && output.started.size() == 1;
            std::exit(ended ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
