#pragma once

#include "platform/prompt.h"

#include <QPointer>
#include <QWidget>

// Message boxes, input boxes and file choices with Qt. Each is modal to its parent window only, so windows of
// their own (a ringing alarm) stay usable; events keep being processed while it is open. Texts show as plain text:
// the names and paths they hold keep their tags and ampersands.
class QtPromptService final : public PromptService
{
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    Answer Ask(const QString& caption, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> ChooseOpenFile(const FileChoice& choice) override;

private:
    QPointer<QWidget> m_parent;
};
