#include "worktimer/ui/dialog_frame.h"

#include "widgets/center_on_main_form.h"
#include "widgets/da_panel.h"

#include <QVBoxLayout>

TWorkDialog::TWorkDialog(const QString& caption, const QString& title, const QString& subtitle, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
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
    if (parentWidget()) {
        CenterOnMainForm(*this, *parentWidget()->window());
    }
}
