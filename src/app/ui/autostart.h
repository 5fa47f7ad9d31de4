#pragma once

class AutoStarter;
class PromptService;
class TConfigStore;

// The desktop's autostart entry, which starts the program with "minimize" at login: written or removed to follow
// the AutoStart setting, and written again at every start from the program's current place.
class TAutostart
{
public:
    TAutostart(AutoStarter& starter, const TConfigStore& store, PromptService& prompts);

    // Writes or removes the entry. A failure is logged (zentrova.save), and with report also shown in the "Error"
    // box (after the options dialog's OK; at start nobody asked). An unreadable setting leaves the entry as it is.
    void Apply(bool report);

private:
    AutoStarter& m_starter;
    const TConfigStore& m_store;
    PromptService& m_prompts;
};
