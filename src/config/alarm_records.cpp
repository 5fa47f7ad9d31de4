/*
 * Typed accessors over an alarm's stored XML: each getter and setter reads or writes one named
 * child value through the TXMLNode helpers, and Occurence() and Days() step down to nested
 * records. AlarmKindOf turns a stored Kind into the enum, which AlarmKind and SetAlarmKind use in
 * both directions. Has and SetWeekdays map weekday numbers onto the seven per-day flags.
 */
#include "config/alarm_records.h"

TAlarmKind AlarmKindOf(int stored)
{
    // The cast is made only within 0..4, where the enum's values equal the stored ones; a stored 7
    // or -1 gives Custom.
    return stored >= 0 && stored <= 4 ? static_cast<TAlarmKind>(stored) : TAlarmKind::Custom;
}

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

bool TXMLDaysType::Has(int weekday) const
{
    // Any number outside 0..5, not only 6, falls to the default and tests Saturday's flag; 9 or -1
    // reads Saturday. Any nonzero flag counts as set.
    switch (weekday) {
    case 0:
        return Sunday() != 0;
    case 1:
        return Monday() != 0;
    case 2:
        return Tuesday() != 0;
    case 3:
        return Wednesday() != 0;
    case 4:
        return Thursday() != 0;
    case 5:
        return Friday() != 0;
    default:
        return Saturday() != 0;
    }
}

void TXMLDaysType::SetWeekdays(TWeekdays days) const
{
    // Every day's flag is rewritten, so a day absent from days is stored as 0 rather than left as
    // it was.
    SetSunday(days.Has(0) ? 1 : 0);
    SetMonday(days.Has(1) ? 1 : 0);
    SetTuesday(days.Has(2) ? 1 : 0);
    SetWednesday(days.Has(3) ? 1 : 0);
    SetThursday(days.Has(4) ? 1 : 0);
    SetFriday(days.Has(5) ? 1 : 0);
    SetSaturday(days.Has(6) ? 1 : 0);
}

int TXMLOccurenceType::Kind() const
{
    return GetInteger("Kind");
}

void TXMLOccurenceType::SetKind(int value) const
{
    SetInteger("Kind", value);
}

TAlarmKind TXMLOccurenceType::AlarmKind() const
{
    // Kind is read as a plain int first, so an out-of-range stored value reaches AlarmKindOf and
    // never becomes an invalid enum.
    return AlarmKindOf(Kind());
}

void TXMLOccurenceType::SetAlarmKind(TAlarmKind kind) const
{
    // Stores the enum's underlying number, Weekend as 3, which AlarmKindOf maps back to the same
    // member.
    SetKind(static_cast<int>(kind));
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
