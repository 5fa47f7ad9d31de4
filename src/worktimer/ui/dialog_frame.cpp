#include "worktimer/ui/dialog_frame.h"

#include "widgets/center_on_main_form.h"
#include "widgets/da_panel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TWorkDialog::TWorkDialog(const QString& caption, const QString& title, const QString& subtitle, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    // Modal to the main window only, so windows of their own (a ringing alarm) stay usable.
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* header = new TPageHeader(Artwork::PagePicture(Artwork::Picture::WorkTimer), title, subtitle, this);
    header->SetHelpVisible(false);
    layout->addWidget(header);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(10, 4, 10, 0);
    layout->addLayout(m_content, 1);
}

void TWorkDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The main window is the farthest ancestor: the picker's parent is the editor, the editor's the page.
    QWidget* mainForm = parentWidget();
    while (mainForm && mainForm->parentWidget()) {
        mainForm = mainForm->parentWidget();
    }
    if (mainForm) {
        CenterOnMainForm(*this, *mainForm);
    }
}

void TWorkDialog::AddOkCancelButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    m_content->addLayout(buttons);
}
