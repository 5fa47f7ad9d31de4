/*
 * Builds the About dialog from labels and a flat logo button. The program's picture sits beside a
 * bold, enlarged name, the version, a description and a licence line. The bottom row has the logo
 * on the left and OK on the right.
 */
#include "app/ui/about_form.h"

#include "app/version_label.h"
#include "widgets/artwork.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TAboutForm::TAboutForm(const QString& version, std::function<void()> openSite, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal); // the stop watch and ringing alarms stay usable

    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::ProgramIcon().pixmap(64, 64));
    auto* name = new QLabel(QStringLiteral("<b>Zentrova</b>"), this);
    QFont large = name->font();
    // The name's font is scaled from its own point size: 9 pt becomes 14.4 pt.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    name->setFont(large);
    // The shown text is what VersionLabel makes of the given version; the pointer is kept for
    // VersionLabelWidget.
    m_version = new QLabel(VersionLabel(version), this);
    // Object names let these widgets be looked up by name with findChild.
    m_version->setObjectName(QStringLiteral("VersionLabel"));
    auto* line = new QLabel(QStringLiteral("Personal time management"), this);
    auto* license = new QLabel(QStringLiteral("Free software under the GNU GPL, version 3 or later"), this);
    license->setObjectName(QStringLiteral("LicenseLabel"));

    auto* logo = new QToolButton(this);
    logo->setObjectName(QStringLiteral("LogoButton"));
    logo->setText(QStringLiteral("Mirabeck"));
    logo->setIcon(Artwork::PagePicture(Artwork::Picture::WorldTime, 32));
    logo->setIconSize(QSize(32, 32));
    logo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    logo->setAutoRaise(true);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(QStringLiteral("Visit our site!"));
    // Without focus the logo never takes Enter or Space; the default OK button answers Enter.
    logo->setFocusPolicy(Qt::NoFocus);
    // openSite is moved into the slot; when it is empty, a click does nothing.
    connect(logo, &QToolButton::clicked, this, [openSite = std::move(openSite)] {
        if (openSite) {
            openSite();
        }
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(m_version);
    text->addWidget(line);
    text->addWidget(license);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(logo);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
