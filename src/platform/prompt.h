#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Every message box, confirmation, input box and file choice of the program goes through this, so tests can answer
// without a person.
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

    // A one-line text box with OK and Cancel; nothing when cancelled.
    virtual std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& value) = 0;

    // Choosing an existing file to open. filters are Qt name filters ("Wave files (*.wav)"), the first one
    // selected; with executablesFirst an "Applications" filter listing folders and the files the user may execute
    // comes before them and is selected. Nothing when cancelled.
    struct FileChoice
    {
        QString caption;
        QString folder;
        QStringList filters;
        bool executablesFirst = false;
    };
    virtual std::optional<QString> ChooseOpenFile(const FileChoice& choice) = 0;
};
