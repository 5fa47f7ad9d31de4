/*
 * Runs the action through GuardedCall and logs any failure text it returns, together with the
 * action's name.
 */
#include "app/ordered_actions.h"

#include "app/app_log.h"
#include "app/guarded_call.h"

void RunOrderedAction(const QString& name, const std::function<void()>& action)
{
    if (const std::optional<QString> failure = GuardedCall(action)) {
        qCWarning(lcTick).noquote() << name << "failed:" << *failure;
    }
}
