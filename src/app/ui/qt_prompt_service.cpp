#include "app/ui/qt_prompt_service.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon ToQt(PromptService::Icon icon)
{
    switch (icon) {
    case PromptService::Icon::Information:
        return QMessageBox::Information;
    case PromptService::Icon::Warning:
        return QMessageBox::Warning;
    case PromptService::Icon::Error:
        return QMessageBox::Critical;
    case PromptService::Icon::Question:
        return QMessageBox::Question;
    case PromptService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(PromptService::Buttons buttons)
{
    switch (buttons) {
    case PromptService::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptService::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptService::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

PromptService::Answer QtPromptService::Ask(const QString& caption, const QString& text, Icon icon, Buttons buttons)
{
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), m_parent);
    if (buttons == Buttons::YesNo) {
        box.setEscapeButton(QMessageBox::No);
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}
