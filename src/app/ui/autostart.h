#pragma once

class AutoStarter;
class PromptService;

// The desktop's autostart entry, which starts the program with "--minimized" at login. The entry itself holds the
// choice, since the desktop's own startup tools change it too: it is read when the options dialog opens and written
// or removed only when the user changes the choice there, never at a start.
class TAutostart
{
public:
    TAutostart(AutoStarter& starter, PromptService& prompts);

    // Whether the desktop starts the program at login.
    bool IsOn() const;
    // Writes or removes the entry. A failure is logged (zentrova.save) and shown in the "Error" box.
    void Set(bool on);

private:
    AutoStarter& m_starter;
    PromptService& m_prompts;
};
