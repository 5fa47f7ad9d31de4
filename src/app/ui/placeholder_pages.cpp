#include "app/ui/placeholder_pages.h"

std::unique_ptr<TFeaturePage> WorkTimerPlaceholder()
{
    return std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("WorkTimer"), QStringLiteral("Work Timer"),
        QStringLiteral("Wor&k Timer"), QStringLiteral("Work Timer"), QStringLiteral("Time is money, you know."),
        Artwork::Picture::WorkTimer, QStringLiteral("Work_Timer_Screen.htm") });
}

std::unique_ptr<TFeaturePage> WorldTimePlaceholder()
{
    return std::make_unique<TFeaturePage>(
        TPageInfo { QStringLiteral("WorldTime"), QStringLiteral("World Time"), QStringLiteral("&World Time"),
            QStringLiteral("World Time"), QStringLiteral("... because you have friends all over the world."),
            Artwork::Picture::WorldTime, QStringLiteral("World_Time_Screen.htm") });
}

std::unique_ptr<TFeaturePage> SoundsPlaceholder()
{
    return std::make_unique<TFeaturePage>(
        TPageInfo { QStringLiteral("Sounds"), QStringLiteral("Classic Sounds"), QStringLiteral("&Sounds"),
            QStringLiteral("Classic Sounds"), QStringLiteral("You like the sound of classic clocks, don't you?"),
            Artwork::Picture::Sounds, QStringLiteral("Sounds_Screen.htm") });
}
