#pragma once

#include <QString>

#include <functional>
#include <memory>

// One ringing window, as the ringing list sees it. Destroying it closes it.
class TAlarmWindow
{
public:
    virtual ~TAlarmWindow() = default;

    // Shows the window with the alarm's title and the current time, above other windows, without taking the focus.
    virtual void ShowRinging(const QString& title, const QString& timeText) = 0;
    virtual void SetTimeText(const QString& timeText) = 0;
    // Brings the window to the front and gives it the focus (the user asked for it).
    virtual void Raise() = 0;
};

// Makes the ringing windows.
class TAlarmWindows
{
public:
    virtual ~TAlarmWindows() = default;

    // answered(snoozed) runs once, when the user answers: true for Snooze, false for Stop or any other close. It
    // runs after the window's own handler has returned, so the list may destroy the window in it.
    virtual std::unique_ptr<TAlarmWindow> Create(std::function<void(bool snoozed)> answered) = 0;
};
