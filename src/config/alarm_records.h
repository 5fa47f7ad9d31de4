#pragma once

#include "config/xml_collection.h"
#include "config/xml_node.h"
#include "moment/weekdays.h"

// An alarm's recurrence as stored in Kind: 0 rings once, any other value on the stored weekdays.
enum class TAlarmKind
{
    Once = 0,
    EveryDay = 1,
    Workdays = 2,
    Weekend = 3,
    Custom = 4,
};

// A stored Kind as the program understands it: a value outside 0..4 counts as Custom (regular, its stored days).
TAlarmKind AlarmKindOf(int stored);

// The weekdays on which a regular alarm rings; one flag per day.
class TXMLDaysType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    int Sunday() const;
    void SetSunday(int value) const;
    int Monday() const;
    void SetMonday(int value) const;
    int Tuesday() const;
    void SetTuesday(int value) const;
    int Wednesday() const;
    void SetWednesday(int value) const;
    int Thursday() const;
    void SetThursday(int value) const;
    int Friday() const;
    void SetFriday(int value) const;
    int Saturday() const;
    void SetSaturday(int value) const;

    // Whether the flag of a weekday (0 = Sunday) is set; throws EConfigReadError when that flag is unreadable.
    bool Has(int weekday) const;
    // Writes all seven flags, 0 or 1.
    void SetWeekdays(TWeekdays days) const;
};

// An alarm's recurrence (the element's name is spelled so in the document).
class TXMLOccurenceType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    // 0 = once, 1 = every day, 2 = workdays, 3 = weekend, 4 = custom days.
    int Kind() const;
    void SetKind(int value) const;
    TAlarmKind AlarmKind() const;
    void SetAlarmKind(TAlarmKind kind) const;
    TXMLDaysType Days() const;
};

// One alarm.
class TXMLAlarmInfoType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    QString Title() const;
    void SetTitle(const QString& value) const;
    // The full moment of a once alarm; the time of day of a regular one.
    double Time() const;
    void SetTime(double value) const;
    // Full path of the sound file played when the alarm rings.
    QString Sound() const;
    void SetSound(const QString& value) const;
    TXMLOccurenceType Occurence() const;
};

// The alarms in list order.
class TXMLAlarmType : public TXMLCollection<TXMLAlarmInfoType>
{
public:
    explicit TXMLAlarmType(TElement element = nullptr)
        : TXMLCollection(element, "AlarmInfo")
    { }
};
