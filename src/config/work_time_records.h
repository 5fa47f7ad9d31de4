#pragma once

#include "config/xml_collection.h"
#include "config/xml_name_list.h"
#include "config/xml_node.h"

// A work timer's kind as the program understands the stored Kind: 0 is Manual, every other value Automatic.
enum class TTimerKind
{
    Manual, // counted by hand, from Start to Stop
    Automatic, // counted by its rule
};

// One finished work session of a project.
class TXMLASessionType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    double Started() const;
    void SetStarted(double value) const;
    double Finished() const;
    void SetFinished(double value) const;
};

// A project's finished work sessions, oldest first.
class TXMLWorkSessionsType : public TXMLCollection<TXMLASessionType>
{
public:
    explicit TXMLWorkSessionsType(TElement element = nullptr)
        : TXMLCollection(element, "ASession")
    { }
};

// One work project. The stored flags (0 or 1) and Kind are read through their typed views, which throw
// EConfigReadError on an unreadable value just as the stored ones do, and write 0 or 1.
class TXMLProjectType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    QString Title() const;
    void SetTitle(const QString& value) const;
    // 0 = counted by hand (Start/Stop), 1 = automatic.
    int Kind() const;
    void SetKind(int value) const;
    TTimerKind TimerKind() const;
    void SetTimerKind(TTimerKind kind) const;
    // Flags: an automatic project counts only while the mouse or keyboard was used recently.
    int MouseActivity() const;
    void SetMouseActivity(int value) const;
    bool MouseActivityOn() const;
    int KeybActivity() const;
    void SetKeybActivity(int value) const;
    bool KeybActivityOn() const;
    // 1 while the project is counting.
    int Status() const;
    void SetStatus(int value) const;
    bool IsRunning() const;
    void SetRunning(bool running) const;
    // Seconds counted in the current work session.
    int TimeWorked() const;
    void SetTimeWorked(int value) const;
    // Total seconds worked on the project.
    int TimeNow() const;
    void SetTimeNow(int value) const;
    TXMLProgramsRunningType ProgramsRunning() const;
    TXMLWorkSessionsType WorkSessions() const;
    TXMLProgramsNotRunningType ProgramsNotRunning() const;
};

// The work projects in list order.
class TXMLWorkTimeType : public TXMLCollection<TXMLProjectType>
{
public:
    explicit TXMLWorkTimeType(TElement element = nullptr)
        : TXMLCollection(element, "Project")
    { }
};
