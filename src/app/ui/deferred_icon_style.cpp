/*
 * A proxy style that hands out the toolbar extension arrows as icons the base style makes only
 * when they are first painted or measured. Under Fusion it draws group box frames itself from
 * Fusion's frame image. The deferred engine stores the icon it makes, so each engine asks the base
 * style at most once, and a clone copies what it holds.
 */
#include "app/ui/deferred_icon_style.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// An icon whose real one is made by a function at its first use, then kept.
class TDeferredIconEngine final : public QIconEngine
{
public:
    explicit TDeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The scale goes on to QIcon::pixmap, so a high-DPI request gets a pixmap with the
        // matching device pixel ratio.
        return Icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
    // Reports false without making the icon, so a null check never triggers the call to the base
    // style.
    bool isNull() override { return false; }

private:
    const QIcon& Icon()
    {
        if (!m_icon) {
            m_icon = m_make();
        }
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

TDeferredIconStyle::TDeferredIconStyle(QStyle* base)
    : QProxyStyle(base)
    , m_fusion(base && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{ }

void TDeferredIconStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameGroupBox && m_fusion && option && painter) {
        DrawGroupBoxFrame(*option, *painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Fusion's frame: its picture stretched between 6-pixel borders, below the title's line.
void TDeferredIconStyle::DrawGroupBoxFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget) const
{
    constexpr int TitleGap = 3;
    // The image is read once and kept; with autodetection off, the reader decodes it as PNG only.
    if (m_groupBoxFrame.isNull()) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
        reader.setAutoDetectImageFormat(false);
        m_groupBoxFrame = QPixmap::fromImage(reader.read());
    }
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    // A non-checkable box without a title gets only the 3-pixel gap. Otherwise the top edge drops
    // by the taller of the radio indicator and a text line, plus the gap: 13 and 17 give 20.
    const int top = box && !box->isCheckable() && box->title().isEmpty()
        ? TitleGap
        : std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) + TitleGap;
    qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), m_groupBoxFrame);
}

QIcon TDeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // Only the direction is kept of what the caller gave: the arrow points the other way right to left.
    const Qt::LayoutDirection direction = option ? option->direction
        : widget                                 ? widget->layoutDirection()
                                                 : QGuiApplication::layoutDirection();
    // A QPointer guards the base style, so the icon comes out empty if that style is deleted
    // before first use.
    return QIcon(new TDeferredIconEngine([style = QPointer<QStyle>(baseStyle()), icon, direction] {
        if (!style) {
            return QIcon();
        }
        QStyleOption made;
        made.direction = direction;
        return style->standardIcon(icon, &made, nullptr);
    }));
}
