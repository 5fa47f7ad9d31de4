#pragma once

#include "platform/auto_starter.h"

#include <QStringList>

// Records each call as "register NAME USER ARGS" or "unregister NAME USER" and answers with failure.
class FakeAutoStarter final : public AutoStarter
{
public:
    QString RegisterAutoStart(const QString& valueName, bool currentUser, const QString& arguments) override
    {
        calls << QStringLiteral("register %1 %2 %3").arg(valueName).arg(currentUser).arg(arguments);
        return failure;
    }
    QString UnregisterAutoStart(const QString& valueName, bool currentUser) override
    {
        calls << QStringLiteral("unregister %1 %2").arg(valueName).arg(currentUser);
        return failure;
    }

    QStringList calls;
    QString failure; // empty: success
};
