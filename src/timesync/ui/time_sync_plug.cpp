/*
 * Builds the time synchronization controller and plugs it into the shell. Its settings come from a
 * lambda that asks the config store on each call. A callback stores the time of each successful
 * synchronization in that store. A tick step checks the schedule, and the shell gets the page.
 */
#include "timesync/ui/time_sync_plug.h"

#include "app/config_store.h"
#include "app/ui/shell.h"
#include "platform/clock_setter.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "timesync/id_sntp.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_sync.h"
#include "timesync/ui/time_sync_page.h"

TTimeSyncFeature::~TTimeSyncFeature() = default;

std::unique_ptr<TTimeSyncFeature> PlugTimeSync(
    TShell& shell, TConfigStore& store, const Clock& clock, DesktopLauncher& launcher)
{
    auto feature = std::make_unique<TTimeSyncFeature>();
    // The SNTP client is given its own system socket, zone bias, clock setter and clock, and is
    // handed to the controller as a unique_ptr.
    feature->sync = std::make_unique<TTimeSync>(clock,
        std::make_unique<TIdSNTP>(CreateUdpSocket(), CreateZoneBias(), CreateClockSetter(), clock),
        [&store] { return store.Config().TimeSync(); });
    TTimeSync& sync = *feature->sync;
    sync.SetOnSynchronized([&store, &clock] { RecordSyncTime(store.Config().TimeSync(), clock); });
    // These lambdas capture sync, store and clock by reference, so the returned feature and the
    // store must outlive the shell's tick step and page.
    shell.Tick().Add(TimeSyncOrder::CheckSyncSchedule,
        MakeTickStep(QStringLiteral("CheckSyncSchedule"), [&sync] { sync.CheckSyncSchedule(); }));
    shell.AddPage(TimeSyncOrder::Page, std::make_unique<TTimeSyncPage>(sync, clock, launcher));
    return feature;
}
