/*
 * Adapts the base idle-time monitor to GNOME Mutter's D-Bus idle monitor: the IdleTimeCall and
 * IdleMs overrides route to IdleTimeQuestion and IdleTimeIn, and WaitForInput arms a user-active
 * watch without blocking. The watch id in m_watch is shared by the reply handler, OnWatchFired and
 * RemoveWatch. A watch reply is checked against the generation it was requested under. Unhooked
 * and the destructor both tell the service to drop a watch that is still armed.
 */
#include "platform/linux/mutter_idle_monitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <algorithm>
#include <limits>

const QString MutterIdleMonitor::Service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString MutterIdleMonitor::Path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString MutterIdleMonitor::Interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

MutterIdleMonitor::MutterIdleMonitor(QDBusConnection bus, int pollMs)
    : IdleTimeMonitor(std::move(bus), pollMs)
{
    // The slot receives every WatchFired the service emits, including those for other clients'
    // watches, so OnWatchFired filters by id.
    Bus().connect(Service, Path, Interface, QStringLiteral("WatchFired"), this, SLOT(OnWatchFired(uint)));
}

MutterIdleMonitor::~MutterIdleMonitor()
{
    RemoveWatch();
}

QDBusMessage MutterIdleMonitor::IdleTimeQuestion()
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetIdletime"));
}

std::optional<std::int64_t> MutterIdleMonitor::IdleTimeIn(const QDBusMessage& reply)
{
    // Only a method return carrying exactly one unsigned 64-bit value is taken; an error reply or
    // any other shape gives nullopt.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1
        || reply.arguments().front().userType() != QMetaType::ULongLong) {
        return std::nullopt;
    }
    // Milliseconds; a value beyond the signed range means no input for longer than anything we measure.
    const qulonglong idle = reply.arguments().front().toULongLong();
    // For example, 5000 stays 5000, while 18446744073709551615 becomes 9223372036854775807.
    return std::int64_t(std::min<qulonglong>(idle, qulonglong(std::numeric_limits<std::int64_t>::max())));
}

bool MutterIdleMonitor::WaitForInput()
{
    // A watch already armed is kept rather than requested a second time.
    if (m_watch != 0) {
        return true;
    }
    const QDBusMessage call
        = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("AddUserActiveWatch"));
    // Parenting the watcher to this frees it along with the monitor if no reply ever comes;
    // otherwise deleteLater in the handler frees it.
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, generation = Generation()](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            // A reply that does not hold a single uint also counts as an error.
            const QDBusPendingReply<uint> reply = *finished;
            if (reply.isError()) {
                // Without a watch, polling goes on.
                if (generation == Generation()) {
                    PollLater();
                }
                return;
            }
            // The service created a watch nobody wants any more; it is removed at once instead of
            // being stored in m_watch.
            if (generation != Generation()) {
                Bus().send(QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("RemoveWatch"))
                    << reply.value());
                return;
            }
            m_watch = reply.value();
            // Input between the last answer and the watch's start fires nothing: one more question closes the gap.
            Ask();
        });
    return true;
}

void MutterIdleMonitor::OnWatchFired(uint id)
{
    // Id 0 means no watch here, so it never matches.
    if (id == 0 || id != m_watch) {
        return;
    }
    // The service removes a user-active watch once it fired.
    m_watch = 0;
    ReportInput();
}

void MutterIdleMonitor::Unhooked()
{
    RemoveWatch();
}

void MutterIdleMonitor::RemoveWatch()
{
    if (m_watch == 0) {
        return;
    }
    // The call is fire-and-forget, so a failure goes unseen; m_watch is cleared either way.
    Bus().send(QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("RemoveWatch")) << m_watch);
    m_watch = 0;
}
