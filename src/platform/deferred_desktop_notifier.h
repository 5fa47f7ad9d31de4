#pragma once

#include "platform/desktop_notifier.h"

#include <functional>
#include <memory>

// A notifier made at the first notification, so that a program that never notifies never connects to the session
// bus. Its ids and clicks are the made notifier's; before it exists there is nothing to close.
class DeferredDesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT

public:
    using TMake = std::function<std::unique_ptr<DesktopNotifier>()>;
    explicit DeferredDesktopNotifier(TMake make, QObject* parent = nullptr);
    ~DeferredDesktopNotifier() override;

    quint64 Notify(const QString& summary, const QString& body) override;
    void CloseNotification(quint64 id) override;

    bool Made() const { return m_notifier != nullptr; }

private:
    TMake m_make;
    std::unique_ptr<DesktopNotifier> m_notifier;
};
