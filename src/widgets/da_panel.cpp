/*
 * Draws a plain panel and the page header built on it. The panel fills itself either with its fill
 * colour inside a dark border or with the window colour, and signals when the mouse enters and
 * leaves. The header replaces that painting with a horizontal gradient banner. It lays out its
 * picture, title, subtitle and a help picture in one row, and turns a mouse release on the help
 * picture into HelpClicked.
 */
#include "widgets/da_panel.h"

#include "widgets/artwork.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TDaPanel::TDaPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A starting size until a layout gives the panel one.
    resize(120, 40);
}

void TDaPanel::SetShowBorder(bool show)
{
    m_showBorder = show;
    update();
}

void TDaPanel::SetFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void TDaPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_showBorder) {
        p.fillRect(rect(), m_fillColor);
        p.setPen(palette().color(QPalette::Dark));
        // Shrunk by one pixel, since drawRect with a one-pixel pen reaches one pixel past the
        // right and bottom edges of the rect.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        // Without a border the fill colour is not used; the panel shows the palette's window
        // colour.
        p.fillRect(rect(), palette().color(QPalette::Window));
    }
}

void TDaPanel::enterEvent(QEnterEvent*)
{
    Q_EMIT MouseEnter();
}

void TDaPanel::leaveEvent(QEvent*)
{
    Q_EMIT MouseLeave();
}

namespace {
constexpr int HeaderHeight = 56;
}

TPageHeader::TPageHeader(const QPixmap& picture, const QString& title, const QString& subtitle, QWidget* parent)
    : TDaPanel(parent)
{
    SetFillColor(Qt::black);
    setFixedHeight(HeaderHeight);

    auto* icon = new QLabel(this);
    icon->setPixmap(picture);
    icon->setFixedSize(32, 32);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("HeaderTitle"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    titleLabel->setFont(bold);
    auto* subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("HeaderSubtitle"));
    // White text for the dark banner, set on the two labels only, so other children keep the
    // header's palette.
    QPalette onBanner = palette();
    onBanner.setColor(QPalette::WindowText, Qt::white);
    for (QLabel* label : { titleLabel, subtitleLabel }) {
        label->setPalette(onBanner);
    }

    auto* help = new QLabel(this);
    help->setPixmap(Artwork::PagePicture(Artwork::Picture::Help, 32));
    help->setFixedSize(32, 32);
    help->setToolTip(QStringLiteral("Get Help"));
    help->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the header filters the help label's events itself.
    help->installEventFilter(this);
    m_help = help;

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(help);
}

void TPageHeader::SetHelpVisible(bool visible)
{
    // Keeps its room, so the header's texts do not move when help arrives.
    QSizePolicy policy = m_help->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_help->setSizePolicy(policy);
    m_help->setVisible(visible);
}

void TPageHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient spans the current width, from dark at the left to the accent blue at the right,
    // so it stretches with each resize.
    QLinearGradient banner(0, 0, width(), 0);
    banner.setColorAt(0, QColor(0x10, 0x18, 0x28));
    banner.setColorAt(0.6, QColor(0x1b, 0x3a, 0x66));
    banner.setColorAt(1, QColor(0x2f, 0x80, 0xed));
    p.fillRect(rect(), banner);
}

bool TPageHeader::eventFilter(QObject* watched, QEvent* event)
{
    // The release alone counts as the click; returning true keeps the label from handling it too.
    if (watched == m_help && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT HelpClicked();
        return true;
    }
    // All other events are handled as the panel handles them.
    return TDaPanel::eventFilter(watched, event);
}
