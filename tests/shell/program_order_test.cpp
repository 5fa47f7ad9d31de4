/*
 * Checks that the order values declared in each feature's header interleave correctly with the
 * frame's own values. It covers tick steps, first-show actions, exit actions, session-end actions
 * and pages. Each test lists the values in the sequence they must run, and Unsorted reports every
 * neighbouring pair that is not strictly increasing. An empty result therefore means the list is
 * already in order.
 */
#include "alarms/ui/alarms_plug.h"
#include "sounds/ui/sounds_plug.h"
#include "timesync/ui/time_sync_plug.h"
#include "worktimer/ui/work_timer_plug.h"
#include "worldtime/ui/world_time_plug.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The orders the features declare, with the frame's own among them, put every list in the program's order.
namespace {

// Needs only operator< on Order; an empty or one-row list returns nothing. Example: ranks 100,
// 100, 200 give "a before b" for the tied first pair.
template <typename Order> std::vector<std::string> Unsorted(const std::vector<std::pair<std::string, Order>>& rows)
{
    std::vector<std::string> wrong;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Written as not-less rather than greater, so equal values are reported as well.
        if (!(rows[i - 1].second < rows[i].second)) {
            wrong.push_back(rows[i - 1].first + " before " + rows[i].first);
        }
    }
    return wrong;
}

} // namespace

TEST(ProgramOrder, TickSteps)
{
    // The frame's own CheckAutosave and ExpireStatusText sit among the feature steps, fixing where
    // features may place their values around them.
    const std::vector<std::pair<std::string, TTickOrder>> steps {
        { "CountWorkTime", WorkTimerOrder::CountWorkTime },
        { "PlayClockTick", SoundsOrder::PlayClockTick },
        { "PlayHourlySound", SoundsOrder::PlayHourlySound },
        { "CheckAutosave", TTickOrder::CheckAutosave },
        { "CheckSyncSchedule", TimeSyncOrder::CheckSyncSchedule },
        { "CheckAutoTimers", WorkTimerOrder::CheckAutoTimers },
        { "RefreshWorkIcons", WorkTimerOrder::RefreshWorkIcons },
        { "CheckAlarms", AlarmsOrder::CheckAlarms },
        { "ExpireStatusText", TTickOrder::ExpireStatusText },
    };
    EXPECT_EQ(Unsorted(steps), std::vector<std::string> {});
}

TEST(ProgramOrder, FirstShowActions)
{
    const std::vector<std::pair<std::string, TFirstShowOrder>> actions {
        { "SelectInitialPage", TFirstShowOrder::SelectInitialPage },
        { "StopAllProjects", WorkTimerOrder::StopAllProjects },
        { "RegisterTasks", TFirstShowOrder::RegisterTasks },
        { "FillWorkList", WorkTimerOrder::FillWorkList },
        { "UpdateAlarmButtons", AlarmsOrder::UpdateAlarmButtons },
        { "FillWorldClockList", WorldTimeOrder::FillWorldClockList },
        { "RefreshAlarmList", AlarmsOrder::RefreshAlarmList },
    };
    EXPECT_EQ(Unsorted(actions), std::vector<std::string> {});
}

TEST(ProgramOrder, ExitAndSessionEndActions)
{
    const std::vector<std::pair<std::string, TExitOrder>> exit {
        { "AnswerRingingAlarms", AlarmsOrder::AnswerRingingAlarms },
        { "StopRunningProjects", WorkTimerOrder::StopRunningProjects },
        { "EndSounds", SoundsOrder::EndSounds },
        { "StorePlacement", TExitOrder::StorePlacement },
    };
    EXPECT_EQ(Unsorted(exit), std::vector<std::string> {});
    const std::vector<std::pair<std::string, TSessionEndOrder>> sessionEnd {
        { "RecordWorkSessions", WorkTimerOrder::RecordWorkSessions },
        { "StorePlacement", TSessionEndOrder::StorePlacement },
    };
    EXPECT_EQ(Unsorted(sessionEnd), std::vector<std::string> {});
}

// The rank of a page is the index the document stores as the last active page.
TEST(ProgramOrder, Pages)
{
    // Page ranks are plain ints; strictly increasing ranks keep the order in which the pages
    // appear, which is what the stored last active page refers to.
    const std::vector<std::pair<std::string, int>> pages {
        { "WorkTimer", WorkTimerOrder::Page },
        { "Alarms", AlarmsOrder::Page },
        { "WorldTime", WorldTimeOrder::Page },
        { "Sounds", SoundsOrder::Page },
        { "TimeSync", TimeSyncOrder::Page },
    };
    EXPECT_EQ(Unsorted(pages), std::vector<std::string> {});
}
