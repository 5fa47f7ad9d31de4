/*
 * Builds the path by plain concatenation and adds no separator.
 */
#include "sounds/shipped_sounds.h"

QString ShippedSoundFolder(const QString& resourceFolder)
{
    return resourceFolder + QStringLiteral("Sound/");
}
