#pragma once

#include "platform/prompt.h"

#include <QStringList>
#include <deque>
#include <functional>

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

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    // Runs while the box is "open", as nested ticks would under a real modal box.
    std::function<void()> whileOpen;
};
