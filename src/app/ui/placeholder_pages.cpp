/*
 * Builds the three placeholder pages, each a bare TFeaturePage described only by a TPageInfo of
 * texts, a picture and a help file name.
 */
#include "app/ui/placeholder_pages.h"

std::unique_ptr<TFeaturePage> WorkTimerPlaceholder()
{
    // The text with the ampersand gives the item its keyboard mnemonic in Qt menus; the page below
    // the header stays empty.
    return std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("WorkTimer"), QStringLiteral("Work Timer"),
        QStringLiteral("Wor&k Timer"), QStringLiteral("Work Timer"), QStringLiteral("Time is money, you know."),
        Artwork::Picture::WorkTimer, QStringLiteral("Work_Timer_Screen.htm") });
}

std::unique_ptr<TFeaturePage> AlarmsPlaceholder()
{
    return std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("Alarms"), QStringLiteral("Alarms"),
        QStringLiteral("&Alarms"), QStringLiteral("Alarms"), QStringLiteral("It's time. Wake up!"),
        Artwork::Picture::Alarms, QStringLiteral("Alarms_Screen.htm") });
}

std::unique_ptr<TFeaturePage> SoundsPlaceholder()
{
    return std::make_unique<TFeaturePage>(
        TPageInfo { QStringLiteral("Sounds"), QStringLiteral("Classic Sounds"), QStringLiteral("&Sounds"),
            QStringLiteral("Classic Sounds"), QStringLiteral("You like the sound of classic clocks, don't you?"),
            Artwork::Picture::Sounds, QStringLiteral("Sounds_Screen.htm") });
}
