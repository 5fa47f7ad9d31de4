// The names a process is known by, from its cmdline, exe link and comm.
#include "platform/process_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One table row: the three /proc file contents, each nullopt when the file could not be read, and
// the names ProcessNames must return, in order.
struct NamesCase
{
    const char* proves;
    // Arguments separated by NULs. The s suffix keeps the embedded NULs in the std::string, where
    // a plain literal would stop at the first one.
    std::optional<std::string> cmdline;
    std::optional<std::string> exe;
    std::optional<std::string> comm;
    std::vector<std::string> names;
};

// Example, the python row: "python3.11" is cut at its first dot to "python3", and the script after
// the -u option gives "watch". The exe "python3.11" adds nothing new. An empty cmdline with a comm
// gives no names, but a missing cmdline with a comm gives the comm.
const NamesCase Cases[] = {
    { "a plain program",
        "/usr/bin/sleep\0"
        "30\0"s,
        "/usr/bin/sleep"s, std::nullopt, { "sleep" } },
    { "a Wine program by its .exe name", "C:\\Program Files\\Notepad++\\notepad++.exe\0"s,
        "/usr/lib/wine/wine64-preloader"s, std::nullopt, { "notepad++", "wine64-preloader" } },
    { "a replaced file loses its deleted mark", "/opt/app/app\0"s, "/opt/app/app (deleted)"s, std::nullopt, { "app" } },
    { "argv[0] and exe differ: both", "/usr/bin/libreoffice\0"s, "/usr/lib/libreoffice/program/soffice.bin"s,
        std::nullopt, { "libreoffice", "soffice" } },
    { "python with an option runs its script", "python3.11\0-u\0/home/u/tools/watch.py\0--fast\0"s,
        "/usr/bin/python3.11"s, std::nullopt, { "python3", "watch" } },
    { "sh -c runs code, not a script", "/bin/sh\0-c\0sleep 30\0"s, "/usr/bin/dash"s, std::nullopt, { "sh", "dash" } },
    { "a shell script by its name", "/bin/sh\0./backup.sh\0"s, "/usr/bin/dash"s, std::nullopt,
        { "sh", "dash", "backup" } },
    { "python -m runs a module", "python3\0-m\0http.server\0"s, "/usr/bin/python3.11"s, std::nullopt, { "python3" } },
    { "a kernel thread is no program", ""s, std::nullopt, "kworker/0:1\n"s, {} },
    { "only comm readable", std::nullopt, std::nullopt, "systemd\n"s, { "systemd" } },
    { "nothing readable: gone", std::nullopt, std::nullopt, std::nullopt, {} },
    { "only exe readable", std::nullopt, "/usr/bin/bash"s, "bash\n"s, { "bash" } },
    { "a dotted name is cut at its first dot", "/usr/lib/x/archive.backup.bin\0"s, std::nullopt, std::nullopt,
        { "archive" } },
    { "a hidden file gives nothing", "/tmp/.hidden\0"s, std::nullopt, std::nullopt, {} },
    { "bytes that are not UTF-8 are replaced", "/opt/caf\xe9\0"s, std::nullopt, std::nullopt, { "caf\xef\xbf\xbd" } },
    { "UTF-8 stays as it is", "/opt/caf\xc3\xa9\0"s, std::nullopt, std::nullopt, { "caf\xc3\xa9" } },
};

} // namespace

TEST(ProcessNamesTest, Table)
{
    for (const NamesCase& c : Cases) {
        ProcessFiles files;
        // Pointers into the row's own strings, with null marking an unreadable file. They stay
        // valid because Cases is static and c is a reference.
        files.cmdline = c.cmdline ? &*c.cmdline : nullptr;
        files.exeLink = c.exe ? &*c.exe : nullptr;
        files.comm = c.comm ? &*c.comm : nullptr;
        EXPECT_EQ(ProcessNames(files), c.names) << c.proves;
    }
}
