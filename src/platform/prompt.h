#pragma once

#include <QString>

// Every message box and confirmation of the program goes through this, so tests can answer without a person.
class PromptService
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Error,
        Question
    };
    enum class Buttons
    {
        Ok,
        YesNo,
        OkCancel
    };
    enum class Answer
    {
        Ok,
        Yes,
        No,
        Cancel
    };

    virtual ~PromptService() = default;

    // Shows a modal box and returns the button chosen. Closing the box without a choice answers Cancel
    // (No for a Yes/No box). Events, timers included, go on being processed while the box is open.
    virtual Answer Ask(const QString& caption, const QString& text, Icon icon, Buttons buttons) = 0;
};
