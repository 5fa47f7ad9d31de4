/*
 * Implements PromptService on Qt dialogs. Each dialog runs its own exec loop and maps the outcome
 * to the service's answers: Ask uses QMessageBox, InputText uses QInputDialog, and ChooseOpenFile
 * uses Qt's own QFileDialog. A dismissed dialog gives Cancel, No or nullopt. For executable
 * choices, a proxy model filters the file list while the added Applications filter is selected.
 */
#include "app/ui/qt_prompt_service.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSortFilterProxyModel>

namespace {

// Used both when the filters are set and in the filterSelected check, so the two must match
// exactly.
const QString ApplicationsFilter = QStringLiteral("Applications (*)");

// Folders and the files the user may execute, while the "Applications" filter is selected; everything the name
// filter lets through otherwise.
class TExecutablesProxy final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetActive(bool active)
    {
        // The filter is rebuilt only on a real change.
        if (m_active != active) {
            m_active = active;
            invalidateFilter();
        }
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // When inactive, or over a source model that is not a file system model, every row is
        // passed on to the name filters.
        if (!m_active || !files) {
            return true;
        }
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    // Starts active because ChooseOpenFile selects the Applications filter first.
    bool m_active = true;
};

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
    // None, and any value not listed, gives no icon.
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
    box.setWindowModality(Qt::WindowModal);
    if (buttons == Buttons::YesNo) {
        // In a yes/no box, Escape counts as No.
        box.setEscapeButton(QMessageBox::No);
    }
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Closing without a button maps to No for a yes/no box and to Cancel otherwise.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtPromptService::InputText(const QString& caption, const QString& prompt, const QString& value)
{
    QInputDialog box(m_parent);
    box.setWindowModality(Qt::WindowModal);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    // QInputDialog has no text-format setting, so its label child is set directly; if none is
    // found, the prompt keeps Qt's automatic format.
    if (auto* label = box.findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    box.setTextValue(value);
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box.textValue();
}

std::optional<QString> QtPromptService::ChooseOpenFile(const FileChoice& choice)
{
    QFileDialog box(m_parent, choice.caption, choice.folder);
    box.setWindowModality(Qt::WindowModal);
    // Qt applies a proxy model only to its own dialog, so the native one is turned off.
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    if (choice.executablesFirst) {
        auto* proxy = new TExecutablesProxy(&box);
        box.setProxyModel(proxy);
        // Applications heads the filter list, followed by the caller's filters.
        box.setNameFilters(QStringList { ApplicationsFilter } + choice.filters);
        box.selectNameFilter(ApplicationsFilter);
        // Picking any other filter turns the proxy off, so only that name filter applies.
        QObject::connect(&box, &QFileDialog::filterSelected, proxy,
            [proxy](const QString& filter) { proxy->SetActive(filter == ApplicationsFilter); });
    } else {
        box.setNameFilters(choice.filters);
    }
    // Cancel, or an accept with nothing selected, gives nullopt; otherwise the first selected
    // file, the only one in ExistingFile mode.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return box.selectedFiles().constFirst();
}
