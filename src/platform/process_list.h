#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

// The programs running on this machine, as names a user knows them by.
class ProcessList
{
public:
    virtual ~ProcessList() = default;

    // Appends the names of every running program to names, in the order the system lists the processes; one
    // process may give several names (see ProcessNames) and one name may come from several processes. Names are
    // UTF-8, never empty. Returns false, leaving names empty, when the list cannot be read.
    virtual bool Scan(std::vector<std::string>& names) = 0;
};

// What a process's files say it is. A missing value is a file that could not be read.
struct ProcessFiles
{
    const std::string* cmdline = nullptr; // arguments, each ended by a NUL byte
    const std::string* exeLink = nullptr; // the target of the exe link
    const std::string* comm = nullptr; // the short name, read only when neither of the others can be
};

// The names of one process, each cut before its first "." and empty ones dropped, without repeats: argv[0]'s base
// name (split on "/" and "\", so a Wine program is known by its .exe name); the exe link's base name when it
// differs; for an interpreter (sh, python3, ...) the script's; comm only when neither cmdline nor exe can be
// read. An empty cmdline (a kernel thread, a zombie) gives no names. Bytes that are not UTF-8 are replaced.
std::vector<std::string> ProcessNames(const ProcessFiles& files);

// The backend of this platform, reading the process folders under root ("/proc").
std::unique_ptr<ProcessList> CreateProcessList(const QString& root = QStringLiteral("/proc"));
