#pragma once

#include "platform/prompt.h"

#include <QPointer>
#include <QWidget>

// Message boxes with Qt. The box is modal to its parent; events keep being processed while it is open.
class QtPromptService final : public PromptService
{
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    Answer Ask(const QString& caption, const QString& text, Icon icon, Buttons buttons) override;

private:
    QPointer<QWidget> m_parent;
};
