#pragma once

#include "platform/activation_token.h"

#include <QObject>

// Keeps one running instance per user and display. The first start becomes the primary and listens; a later
// start finds it taken and asks the primary to show its window.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when this process is now the one instance (a lock left by a crashed instance is taken over).
    virtual bool TryBecomePrimary() = 0;
    // From a second start: asks the primary to show itself, passing on the token this start came with (None:
    // without one). False when it could not be reached.
    virtual bool WakePrimary(const ActivationToken& token) = 0;
    // Gives up the instance so that the next start becomes primary.
    virtual void Release() = 0;

Q_SIGNALS:
    // On the primary, when a later start asked it to show itself; token: what that start came with, checked.
    void ActivationRequested(const ActivationToken& token);
};
