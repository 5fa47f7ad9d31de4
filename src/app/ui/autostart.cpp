#include "app/ui/autostart.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "platform/auto_starter.h"
#include "platform/prompt.h"

TAutostart::TAutostart(AutoStarter& starter, const TConfigStore& store, PromptService& prompts)
    : m_starter(starter)
    , m_store(store)
    , m_prompts(prompts)
{ }

void TAutostart::Apply(bool report)
{
    bool on = false;
    try {
        on = m_store.Config().Configuration().AutoStartOn();
    } catch (const std::exception& error) {
        qCWarning(lcTick) << "AutoStart cannot be read, the autostart entry stays as it is:" << error.what();
        return;
    }
    const QString name = QStringLiteral("Zentrova");
    const QString reason = on ? m_starter.RegisterAutoStart(name, true, QStringLiteral("minimize"))
                              : m_starter.UnregisterAutoStart(name, true);
    if (reason.isEmpty()) {
        return;
    }
    const QString text = (on ? QStringLiteral("The autostart entry could not be written: ")
                             : QStringLiteral("The autostart entry could not be removed: "))
        + reason;
    qCWarning(lcSave).noquote() << text;
    if (report) {
        m_prompts.Ask(QStringLiteral("Error"), text, PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
}
