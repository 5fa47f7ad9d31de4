/*
 * Keeps one scan of the process list: both queries go through Refresh, which rescans only when the
 * last scan is CacheLifetime or more old, and holds the names in system order for listing and a
 * case-folded set for lookups.
 */
#include "worktimer/process_control.h"

#include "platform/clock.h"
#include "platform/process_list.h"

std::string FoldAsciiCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

TProcessControl::TProcessControl(ProcessList& processes, const Clock& clock)
    : m_processes(processes)
    , m_clock(clock)
{ }

void TProcessControl::Refresh()
{
    const std::uint32_t now = m_clock.TickCount();
    // Unsigned difference: right across the wrap of the tick count.
    if (m_hasRun && now - m_lastRefresh < CacheLifetime) {
        return;
    }
    m_hasRun = true;
    m_lastRefresh = now;
    // A failed scan leaves an empty list, and the folded set below is rebuilt from it, so the two
    // stay in step.
    if (!m_processes.Scan(m_names)) {
        m_names.clear();
    }
    m_folded.clear();
    m_folded.reserve(m_names.size());
    for (const std::string& name : m_names) {
        m_folded.insert(FoldAsciiCase(name));
    }
}

QStringList TProcessControl::GetProcessList()
{
    Refresh();
    QStringList list;
    list.reserve(static_cast<qsizetype>(m_names.size()));
    for (const std::string& name : m_names) {
        list.append(QString::fromStdString(name));
    }
    return list;
}

bool TProcessControl::IsProcessRunning(const QString& name)
{
    // Checked before Refresh, so an empty name never costs a scan.
    if (name.isEmpty()) {
        return false;
    }
    Refresh();
    return m_folded.contains(FoldAsciiCase(name.toStdString()));
}
