/*
 * A modal list dialog offering either running program names or predefined application names. Pick
 * records the mode, fills the list and runs exec; a double click or the Pick button calls
 * PickSelected, which turns the selected row into the result and accepts. Pick returns that result
 * only when the dialog ended accepted.
 */
#include "worktimer/ui/app_picker_form.h"

#include "worktimer/process_control.h"
#include "worktimer/timer_settings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TPPickForm::TPPickForm(TProcessControl& processes, std::function<TXMLAppDBType()> apps, QWidget* parent)
    : TWorkDialog(QStringLiteral("App Picker"), QStringLiteral("App Picker"),
        QStringLiteral("Choose a program from the list"), parent)
    , m_processes(processes)
    , m_apps(std::move(apps))
{
    setObjectName(QStringLiteral("PPickForm"));
    resize(320, 380);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("AppsLB"));
    m_list->setToolTip(QStringLiteral("List of currently active apps"));
    Content()->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pickButton = new QPushButton(QStringLiteral("&Pick"), this);
    m_pickButton->setObjectName(QStringLiteral("PickButton"));
    m_pickButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_pickButton);
    buttons->addWidget(cancel);
    Content()->addLayout(buttons);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        [this] { m_pickButton->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TPPickForm::PickSelected);
    connect(m_pickButton, &QPushButton::clicked, this, &TPPickForm::PickSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPPickForm::Fill()
{
    m_list->clear();
    // Sorted here rather than by the list, which would order by code point ("Xorg" before "bash").
    m_list->addItems(m_mode == Mode::RunningPrograms ? RunningPickerRows(m_processes.GetProcessList())
                                                     : PredefinedPickerRows(m_apps()));
    m_pickButton->setEnabled(false);
}

std::optional<QString> TPPickForm::Pick(Mode mode)
{
    if (isVisible()) {
        return std::nullopt;
    }
    m_mode = mode;
    m_result.clear();
    Fill();
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return m_result;
}

void TPPickForm::PickSelected()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // With no row selected nothing is set and the dialog stays open.
    if (selected.isEmpty()) {
        return;
    }
    const QString text = selected.first()->text();
    // A predefined row shows the application's Name, so it is mapped back to its ExeName; a name
    // not found gives "[error]".
    m_result = m_mode == Mode::RunningPrograms ? text : PredefinedExeName(m_apps(), text);
    accept();
}
