/*
 * Wraps one autostart entry under a fixed name. IsOn asks the starter about it, and Set registers
 * it with --minimized or unregisters it. Both starter calls return an empty text on success and a
 * reason otherwise.
 */
#include "app/ui/autostart.h"

#include "app/app_log.h"
#include "platform/auto_starter.h"
#include "platform/prompt.h"

namespace {
QString EntryName()
{
    return QStringLiteral("Zentrova");
}
} // namespace

TAutostart::TAutostart(AutoStarter& starter, PromptService& prompts)
    : m_starter(starter)
    , m_prompts(prompts)
{ }

bool TAutostart::IsOn() const
{
    return m_starter.IsAutoStartOn(EntryName(), true);
}

void TAutostart::Set(bool on)
{
    const QString reason = on ? m_starter.RegisterAutoStart(EntryName(), true, QStringLiteral("--minimized"))
                              : m_starter.UnregisterAutoStart(EntryName(), true);
    if (reason.isEmpty()) {
        return;
    }
    // The reason is appended to a sentence that depends on the direction. The same text is logged
    // and then shown in a modal error prompt with only OK.
    const QString text = (on ? QStringLiteral("The autostart entry could not be written: ")
                             : QStringLiteral("The autostart entry could not be removed: "))
        + reason;
    qCWarning(lcSave).noquote() << text;
    m_prompts.Ask(QStringLiteral("Error"), text, PromptService::Icon::Error, PromptService::Buttons::Ok);
}
