#pragma once

#include <QStringList>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class Clock;
class ProcessList;

// Which programs run, from one scan of the process list kept for 500 ms, so that the many questions of one main
// tick share one scan. The scan runs only when a question comes; a failed scan counts as "nothing runs" until the
// next. Call on the user-interface thread only.
class TProcessControl
{
public:
    static constexpr std::uint32_t CacheLifetime = 500; // milliseconds

    TProcessControl(ProcessList& processes, const Clock& clock);

    // The names of the running programs, one per process and name, in the order the system lists them.
    QStringList GetProcessList();
    // Whether a program of that name runs; letters A to Z match either case, everything else exactly. An empty
    // name never matches.
    bool IsProcessRunning(const QString& name);

private:
    void Refresh();

    ProcessList& m_processes;
    const Clock& m_clock;
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_folded; // m_names with A to Z lower-cased
    std::uint32_t m_lastRefresh = 0;
    bool m_hasRun = false;
};

// A to Z lower-cased; every other byte as it is.
std::string FoldAsciiCase(std::string text);
