#include "app/ui/placeholder_pages.h"

std::unique_ptr<TFeaturePage> WorldTimePlaceholder()
{
    return std::make_unique<TFeaturePage>(
        TPageInfo { QStringLiteral("WorldTime"), QStringLiteral("World Time"), QStringLiteral("&World Time"),
            QStringLiteral("World Time"), QStringLiteral("... because you have friends all over the world."),
            Artwork::Picture::WorldTime, QStringLiteral("World_Time_Screen.htm") });
}
