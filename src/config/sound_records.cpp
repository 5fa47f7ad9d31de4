#include "config/sound_records.h"

int TXMLSoundEveryHourType::Kind() const
{
    return GetInteger(QStringLiteral("Kind"));
}

void TXMLSoundEveryHourType::SetKind(int value) const
{
    SetInteger(QStringLiteral("Kind"), value);
}

QString TXMLSoundEveryHourType::FilePath() const
{
    return GetText(QStringLiteral("FilePath"));
}

void TXMLSoundEveryHourType::SetFilePath(const QString& value) const
{
    SetText(QStringLiteral("FilePath"), value);
}

int TXMLSoundsType::TickEverySecond() const
{
    return GetInteger(QStringLiteral("TickEverySecond"));
}

void TXMLSoundsType::SetTickEverySecond(int value) const
{
    SetInteger(QStringLiteral("TickEverySecond"), value);
}

TXMLSoundEveryHourType TXMLSoundsType::SoundEveryHour() const
{
    return TXMLSoundEveryHourType(ChildElement(QStringLiteral("SoundEveryHour")));
}
