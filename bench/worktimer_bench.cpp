// The work timers: one /proc scan with a tick's answers against a bare POSIX scan of the same /proc, and the rule
// and icons of 200 automatic timers against a fake list of 400 processes.
#include "config/config_document.h"
#include "platform/process_list.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_process_list.h"
#include "support/fake_prompt_service.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/work_timer.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

// The yardstick: every process folder's comm, exe and cmdline read with plain POSIX calls, nothing made of them.
std::size_t BareScan()
{
    DIR* folder = ::opendir("/proc");
    if (!folder) {
        return 0;
    }
    std::size_t processes = 0;
    char buffer[4096];
    std::string path;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') {
            continue;
        }
        ++processes;
        for (const char* file : { "comm", "cmdline" }) {
            path = std::string("/proc/") + entry->d_name + "/" + file;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                while (::read(fd, buffer, sizeof buffer) > 0) { }
                ::close(fd);
            }
        }
        path = std::string("/proc/") + entry->d_name + "/exe";
        benchmark::DoNotOptimize(::readlink(path.c_str(), buffer, sizeof buffer));
    }
    ::closedir(folder);
    return processes;
}

void BM_BareProcScan(benchmark::State& state)
{
    std::size_t processes = 0;
    for (auto _ : state) {
        processes = BareScan();
    }
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_BareProcScan)->Unit(benchmark::kMillisecond);

// A refresh of the real /proc and 50 questions of one tick.
void BM_ProcessControlScanAndAnswers(benchmark::State& state)
{
    FakeClock clock;
    const std::unique_ptr<ProcessList> processes = CreateProcessList();
    TProcessControl control(*processes, clock);
    QStringList questions;
    for (int i = 0; i < 50; ++i) {
        questions << QStringLiteral("program%1").arg(i);
    }
    int running = 0;
    for (auto _ : state) {
        clock.Advance(TProcessControl::CacheLifetime);
        for (const QString& name : questions) {
            running += control.IsProcessRunning(name) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(running);
    state.counters["processes"] = static_cast<double>(BareScan());
}
BENCHMARK(BM_ProcessControlScanAndAnswers)->Unit(benchmark::kMillisecond);

QByteArray AutomaticTimers(int timers, int names)
{
    QByteArray projects;
    for (int t = 0; t < timers; ++t) {
        projects += "<Project><Title>Timer " + QByteArray::number(t)
            + "</Title><Kind>1</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity>"
              "<Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow><ProgramsRunning>";
        for (int n = 0; n < names; ++n) {
            projects += "<Name>app" + QByteArray::number(t * names + n) + "</Name>";
        }
        projects += "</ProgramsRunning><ProgramsNotRunning/></Project>";
    }
    return "<Config><WorkTime>" + projects + "</WorkTime></Config>";
}

// CheckAutoTimers and RefreshWorkIcons of 200 timers of 5 names each; every other timer's last name runs, so
// half of them run and each asks all its names. The scan itself is left out: the cache stays fresh.
void BM_CheckAutoTimersAndIcons(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(AutomaticTimers(200, 5));
    FakeClock clock;
    FakeProcessList processes;
    for (int i = 0; i < 400; ++i) {
        processes.names.push_back("process" + std::to_string(i));
    }
    for (int t = 0; t < 200; t += 2) {
        processes.names.push_back("app" + std::to_string(t * 5 + 4));
    }
    TProcessControl control(processes, clock);
    TActivityRecency mouse;
    TActivityRecency keyboard;
    TWorkTimer timer([&document] { return document->Root().WorkTime(); }, clock, control, mouse, keyboard);
    FakePromptService prompts;
    FakeActivityMonitor activity;
    TWorkTimerPage page(
        timer, control, prompts, [&document] { return document->Root().AppDB(); }, activity);
    page.show();
    page.FillWorkList();
    for (auto _ : state) {
        // The clock stands still: the cache stays fresh, so the one scan is that of the first iteration.
        timer.CheckAutoTimers();
        page.RefreshWorkIcons();
    }
    state.counters["scans"] = processes.scans;
}
BENCHMARK(BM_CheckAutoTimersAndIcons)->Unit(benchmark::kMicrosecond);

} // namespace
