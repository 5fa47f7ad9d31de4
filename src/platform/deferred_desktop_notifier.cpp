/*
 * Creates the real notifier only on the first Notify and forwards calls to it; closing before then
 * does nothing.
 */
#include "platform/deferred_desktop_notifier.h"

DeferredDesktopNotifier::DeferredDesktopNotifier(TMake make, QObject* parent)
    : DesktopNotifier(parent)
    , m_make(std::move(make))
{ }

DeferredDesktopNotifier::~DeferredDesktopNotifier() = default;

quint64 DeferredDesktopNotifier::Notify(const QString& summary, const QString& body)
{
    if (!m_notifier) {
        m_notifier = m_make();
        // Connected once, at creation, so clicks on the made notifier's notifications reach
        // whoever listens to this object.
        connect(m_notifier.get(), &DesktopNotifier::Activated, this, &DesktopNotifier::Activated);
    }
    return m_notifier->Notify(summary, body);
}

void DeferredDesktopNotifier::CloseNotification(quint64 id)
{
    if (m_notifier) {
        m_notifier->CloseNotification(id);
    }
}
