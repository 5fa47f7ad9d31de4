#pragma once

#include "platform/auto_starter.h"

#include <QStringList>

// Records each change as "register NAME USER ARGS" or "unregister NAME USER" and answers with failure; a change
// that succeeds turns the entry on or off, and IsAutoStartOn reports it.
class FakeAutoStarter final : public AutoStarter
{
public:
    QString RegisterAutoStart(const QString& valueName, bool currentUser, const QString& arguments) override
    {
        calls << QStringLiteral("register %1 %2 %3").arg(valueName).arg(currentUser).arg(arguments);
        on = on || failure.isEmpty();
        return failure;
    }
    QString UnregisterAutoStart(const QString& valueName, bool currentUser) override
    {
        calls << QStringLiteral("unregister %1 %2").arg(valueName).arg(currentUser);
        on = on && !failure.isEmpty();
        return failure;
    }
    bool IsAutoStartOn(const QString&, bool) const override { return on; }

    QStringList calls;
    QString failure; // empty: success
    bool on = false; // the entry exists and is not turned off
};
