/*
 * Checks TDeferredIconStyle against plain Fusion in two ways. Group boxes must render pixel for
 * pixel as Fusion draws them. The toolbar extension icon must not be requested from the wrapped
 * style until a pixmap is drawn from it. Drawn renders a widget under a given style onto a white
 * image of fixed size, so two renderings compare with ==. TCountingFusion wraps Fusion and counts
 * extension icon requests, which lets the second test see exactly when the deferred style asks.
 */
#include "app/ui/deferred_icon_style.h"
#include "support/test_application.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Fusion, counting the extension icons it is asked for.
class TCountingFusion final : public QProxyStyle
{
public:
    TCountingFusion()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only the horizontal extension icon is counted; every other standard icon passes through
        // without changing the count.
        extensionIcons += icon == SP_ToolBarHorizontalExtensionButton ? 1 : 0;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    // Mutable because standardIcon is const. The test reads it through the pointer it keeps after
    // passing the style to TDeferredIconStyle.
    mutable int extensionIcons = 0;
};

QImage Drawn(QWidget& widget, QStyle& style)
{
    widget.setStyle(&style);
    widget.resize(160, 90);
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // Filling white first gives the image a defined background, so pixels the widget leaves
    // untouched compare equal between the two renderings.
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

} // namespace

TEST(DeferredIconStyle, GroupBoxesLookAsFusionDrawsThem)
{
    EnsureApplication<QApplication>();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // A second Fusion instance is wrapped so that each widget in the comparison gets its own style
    // object.
    TDeferredIconStyle deferred(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case
    {
        const char* title;
        bool checkable;
    };
    // Titled and untitled boxes, each checkable or not, cover both the title drawing and the check
    // indicator drawing.
    for (const Case& box :
        { Case { "Work", false }, Case { "Only while", true }, Case { "", false }, Case { "", true } }) {
        QGroupBox plain(QString::fromLatin1(box.title));
        plain.setCheckable(box.checkable);
        QGroupBox ours(QString::fromLatin1(box.title));
        ours.setCheckable(box.checkable);
        EXPECT_EQ(Drawn(ours, deferred), Drawn(plain, *fusion)) << box.title << ' ' << box.checkable;
    }
}

TEST(DeferredIconStyle, TheExtensionIconIsMadeWhenFirstDrawn)
{
    EnsureApplication<QApplication>();
    auto* counting = new TCountingFusion;
    TDeferredIconStyle deferred(counting);
    QToolBar bar;
    bar.setStyle(&deferred);
    const QIcon icon = deferred.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar);
    // Asking for the icon must not reach the wrapped style yet; only drawing a pixmap from it may.
    EXPECT_EQ(counting->extensionIcons, 0);
    EXPECT_FALSE(icon.isNull());
    const QImage drawn = icon.pixmap(16, 16).toImage();
    EXPECT_EQ(counting->extensionIcons, 1);
    EXPECT_EQ(drawn,
        counting->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar).pixmap(16, 16).toImage());
    // A second pixmap from the same icon must not ask the wrapped style again, so the first drawn
    // result is reused.
    icon.pixmap(16, 16);
    EXPECT_EQ(counting->extensionIcons, 2); // kept: only the comparison above asked again
}
