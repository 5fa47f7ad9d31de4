/*
 * Holds first-show actions sorted by their order as they are added, then runs them in that order;
 * an action that throws is logged by name and the rest still run.
 */
#include "app/first_show.h"

#include "app/app_log.h"
#include "app/guarded_call.h"
#include "app/ordered_insert.h"

void TFirstShowActions::Add(TFirstShowOrder order, QString name, std::function<void()> action)
{
    InsertByOrder(m_actions, Entry { order, std::move(name), std::move(action) });
}

void TFirstShowActions::Run() const
{
    for (const Entry& entry : m_actions) {
        if (const std::optional<QString> failure = GuardedCall(entry.action)) {
            qCWarning(lcTick).noquote() << entry.name << "failed:" << *failure;
        }
    }
}
