/*
 * Accessors for the hourly sound and the clock sounds. Each getter or setter reads or writes one
 * named child value through the base node's typed helpers, and SoundEveryHour wraps a named child
 * element as its own record.
 */
#include "config/sound_records.h"

int TXMLSoundEveryHourType::Kind() const
{
    return GetInteger("Kind");
}

void TXMLSoundEveryHourType::SetKind(int value) const
{
    SetInteger("Kind", value);
}

QString TXMLSoundEveryHourType::FilePath() const
{
    return GetText("FilePath");
}

void TXMLSoundEveryHourType::SetFilePath(const QString& value) const
{
    SetText("FilePath", value);
}

int TXMLSoundsType::TickEverySecond() const
{
    return GetInteger("TickEverySecond");
}

void TXMLSoundsType::SetTickEverySecond(int value) const
{
    SetInteger("TickEverySecond", value);
}

// Any non-zero stored value counts as on, not only 1.
bool TXMLSoundsType::TickEverySecondOn() const
{
    return TickEverySecond() != 0;
}

TXMLSoundEveryHourType TXMLSoundsType::SoundEveryHour() const
{
    return TXMLSoundEveryHourType(ChildElement("SoundEveryHour"));
}
