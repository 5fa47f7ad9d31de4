#pragma once

#include "platform/prompt.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Records every prompt and answers from a script; with the script empty it answers Ok or Yes.
class FakePromptService final : public PromptService
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    Answer Ask(const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        shown.push_back({ caption, text, icon, buttons });
        if (whileOpen) {
            whileOpen();
        }
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }

    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& value) override
    {
        inputs.push_back({ caption, prompt, value });
        return Next(inputAnswers);
    }

    std::optional<QString> ChooseOpenFile(const FileChoice& choice) override
    {
        fileChoices.push_back(choice);
        if (whileOpen) {
            whileOpen();
        }
        return Next(fileAnswers);
    }

    struct Input
    {
        QString caption;
        QString prompt;
        QString value;
    };

    std::vector<Shown> shown;
    std::vector<Input> inputs;
    std::vector<FileChoice> fileChoices;
    // Answers of the input box and the file choice, in turn; when empty they are cancelled.
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<Answer> answers;
    // Runs while the box is "open", as nested ticks would under a real modal box.
    std::function<void()> whileOpen;

private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers)
    {
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) {
                answers.pop_front();
            }
            return std::nullopt;
        }
        // Copied out as a plain QString: moving the optional itself trips GCC's maybe-uninitialized check.
        QString answer = *answers.front();
        answers.pop_front();
        return answer;
    }
};
