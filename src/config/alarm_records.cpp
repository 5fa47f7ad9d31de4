#include "config/alarm_records.h"

int TXMLDaysType::Sunday() const
{
    return GetInteger("Sunday");
}

void TXMLDaysType::SetSunday(int value) const
{
    SetInteger("Sunday", value);
}

int TXMLDaysType::Monday() const
{
    return GetInteger("Monday");
}

void TXMLDaysType::SetMonday(int value) const
{
    SetInteger("Monday", value);
}

int TXMLDaysType::Tuesday() const
{
    return GetInteger("Tuesday");
}

void TXMLDaysType::SetTuesday(int value) const
{
    SetInteger("Tuesday", value);
}

int TXMLDaysType::Wednesday() const
{
    return GetInteger("Wednesday");
}

void TXMLDaysType::SetWednesday(int value) const
{
    SetInteger("Wednesday", value);
}

int TXMLDaysType::Thursday() const
{
    return GetInteger("Thursday");
}

void TXMLDaysType::SetThursday(int value) const
{
    SetInteger("Thursday", value);
}

int TXMLDaysType::Friday() const
{
    return GetInteger("Friday");
}

void TXMLDaysType::SetFriday(int value) const
{
    SetInteger("Friday", value);
}

int TXMLDaysType::Saturday() const
{
    return GetInteger("Saturday");
}

void TXMLDaysType::SetSaturday(int value) const
{
    SetInteger("Saturday", value);
}

int TXMLOccurenceType::Kind() const
{
    return GetInteger("Kind");
}

void TXMLOccurenceType::SetKind(int value) const
{
    SetInteger("Kind", value);
}

TXMLDaysType TXMLOccurenceType::Days() const
{
    return TXMLDaysType(ChildElement("Days"));
}

QString TXMLAlarmInfoType::Title() const
{
    return GetText("Title");
}

void TXMLAlarmInfoType::SetTitle(const QString& value) const
{
    SetText("Title", value);
}

double TXMLAlarmInfoType::Time() const
{
    return GetDateTime("Time");
}

void TXMLAlarmInfoType::SetTime(double value) const
{
    SetDateTime("Time", value);
}

QString TXMLAlarmInfoType::Sound() const
{
    return GetText("Sound");
}

void TXMLAlarmInfoType::SetSound(const QString& value) const
{
    SetText("Sound", value);
}

TXMLOccurenceType TXMLAlarmInfoType::Occurence() const
{
    return TXMLOccurenceType(ChildElement("Occurence"));
}
