#pragma once

#include "config/xml_node.h"

// The hourly sound.
class TXMLSoundEveryHourType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    // 0 = none, 1 = ring once at the full hour, 2 = bell (as many strokes as the hour).
    int Kind() const;
    void SetKind(int value) const;
    // Full path of the sound file, for ring and bell alike.
    QString FilePath() const;
    void SetFilePath(const QString& value) const;
};

// Classic clock sounds.
class TXMLSoundsType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    int TickEverySecond() const;
    void SetTickEverySecond(int value) const;
    bool TickEverySecondOn() const;
    TXMLSoundEveryHourType SoundEveryHour() const;
};
