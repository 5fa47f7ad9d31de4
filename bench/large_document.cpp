/*
 * Builds the large benchmark document as XML bytes by plain concatenation. The projects, each with
 * its sessions, come first, then the alarms and the clocks, and then one fixed copy of the sounds,
 * time sync, configuration and application sections. The result is cached on first use and shared
 * by every caller.
 */
#include "large_document.h"

#include <QStringBuilder>

#include <iterator>

namespace {

// 200 projects with 200 sessions each give 40000 sessions in all.
constexpr int Projects = 200;
constexpr int SessionsPerProject = 200;
constexpr int Alarms = 1000;
constexpr int Clocks = 500;

// Clocks name these zones in turn, a few of them unknown to any table.
const char* const ClockZones[] = { "Tokyo Standard Time", "GMT Standard Time", "Eastern Standard Time",
    "W. Europe Standard Time", "AUS Eastern Standard Time", "India Standard Time", "Pacific Standard Time",
    "China Standard Time", "E. South America Standard Time", "Iran Standard Time", "New Zealand Standard Time",
    "Central Standard Time", "Russian Standard Time", "South Africa Standard Time", "Arabian Standard Time",
    "Nepal Standard Time", "Hawaiian Standard Time", "Chatham Islands Standard Time", "UTC", "Nowhere Standard Time" };

// Fifteen significant digits keep day fractions close, so 45000 + 1/1440 prints as
// 45000.0006944444.
QByteArray Number(double value)
{
    return QByteArray::number(value, 'g', 15);
}

QByteArray BuildLargeDocument()
{
    QByteArray xml = "<Config><WorkTime>";
    for (int p = 0; p < Projects; ++p) {
        // The escaped ampersand parses to "Project N & Co". Kind alternates 0 and 1, and TimeNow
        // is p hours in seconds, so project 2 gets 7200.
        xml += "<Project><Title>Project " + QByteArray::number(p) + " &amp; Co</Title><Kind>"
            + QByteArray::number(p % 2)
            + "</Kind><MouseActivity>1</MouseActivity><KeybActivity>1</KeybActivity><Status>0</Status><TimeWorked>"
            // A stopped manual timer keeps its last session's count and a stopped automatic one 0, as the program
            // leaves them: the document is one the program could have written, and a start changes nothing in it.
            + (p % 2 == 0 ? "1234" : "0") + "</TimeWorked><TimeNow>" + QByteArray::number(p * 3600)
            + "</TimeNow><ProgramsRunning><Name>kate</Name><Name>konsole</Name>"
              "</ProgramsRunning><WorkSessions>";
        for (int s = 0; s < SessionsPerProject; ++s) {
            // Session s of project p starts s days after day 45000, shifted by p minutes, and
            // lasts 0.125 day, which is three hours. For p=60, s=10 it starts at 45010.0416666667.
            const double started = 45000.0 + s + p / 1440.0;
            xml += "<ASession><Started>" + Number(started) + "</Started><Finished>" + Number(started + 0.125)
                + "</Finished></ASession>";
        }
        xml += "</WorkSessions><ProgramsNotRunning><Name>steam</Name></ProgramsNotRunning></Project>";
    }
    xml += "</WorkTime><Alarm>";
    for (int a = 0; a < Alarms; ++a) {
        // Alarm a is set a minutes into day 46000, so alarm 999 is at 16:39, and its kind cycles
        // through 0 to 4.
        xml += "<AlarmInfo><Title>Alarm " + QByteArray::number(a) + "</Title><Time>" + Number(46000.0 + a / 1440.0)
            + "</Time><Sound>/usr/share/sounds/bell.wav</Sound><Occurence><Kind>" + QByteArray::number(a % 5)
            + "</Kind><Days><Sunday>0</Sunday><Monday>1</Monday><Tuesday>1</Tuesday><Wednesday>1</Wednesday>"
              "<Thursday>1</Thursday><Friday>1</Friday><Saturday>0</Saturday></Days></Occurence></AlarmInfo>";
    }
    xml += "</Alarm><WorldTime>";
    for (int c = 0; c < Clocks; ++c) {
        // The 20 zones repeat every 20 clocks, each used 25 times, so clock 21 gets GMT Standard
        // Time.
        xml += "<Clock><TimeZone>" + QByteArray(ClockZones[c % std::size(ClockZones)]) + "</TimeZone><Caption>Clock "
            + QByteArray::number(c) + "</Caption></Clock>";
    }
    xml += "</WorldTime><Sounds><TickEverySecond>0</TickEverySecond><SoundEveryHour><Kind>1</Kind>"
           "<FilePath>/usr/share/sounds/cuckoo.wav</FilePath></SoundEveryHour></Sounds><TimeSync>"
           "<LastTimeSync>45290.25</LastTimeSync><SyncFrequency>2</SyncFrequency><Host>pool.ntp.org</Host>"
           "</TimeSync><Configuration><LastActivePage>0</LastActivePage><StoreLastActive>1</StoreLastActive>"
           "<DockForm>1</DockForm><AutoStart>1</AutoStart><MinimizeToTray>1</MinimizeToTray>"
           "<MinimizeOnStartup>1</MinimizeOnStartup><Autosave>1</Autosave><FlatView>0</FlatView><Theme>1</Theme>"
           "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar></Configuration><AppDB><AppEntry>"
           "<Name>Kate</Name><ExeName>kate</ExeName></AppEntry></AppDB></Config>";
    return xml;
}

} // namespace

const QByteArray& LargeDocument()
{
    // The function-local static is built on the first call, with initialisation the language makes
    // thread-safe, and the same bytes are returned after that.
    static const QByteArray document = BuildLargeDocument();
    return document;
}
