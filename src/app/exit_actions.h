#pragma once

#include "app/ordered_actions.h"

#include <compare>

// Where an action stands in what is done when the program exits, before the document is saved, in increasing
// order. The actions run only once the window has been shown for the first time (before that no feature has
// started anything). Features' values lie below the frame's StorePlacement (400): first what answers the user's
// running things (ringing alarms, running timers), then what ends the program's own waits (sounds).
class TExitOrder
{
public:
    constexpr explicit TExitOrder(int value)
        : m_value(value)
    { }
    constexpr int Value() const { return m_value; }
    friend constexpr auto operator<=>(TExitOrder, TExitOrder) = default;

    static const TExitOrder StorePlacement;

private:
    int m_value;
};

inline constexpr TExitOrder TExitOrder::StorePlacement { 400 };

class TExitActions : public TOrderedActions<TExitOrder>
{ };

// Where an action stands in what is done when the desktop session ends, before the document is saved. The logout
// may still be cancelled, so nothing here may end what the user started. Features' values lie below the frame's
// StorePlacement (200).
class TSessionEndOrder
{
public:
    constexpr explicit TSessionEndOrder(int value)
        : m_value(value)
    { }
    constexpr int Value() const { return m_value; }
    friend constexpr auto operator<=>(TSessionEndOrder, TSessionEndOrder) = default;

    static const TSessionEndOrder StorePlacement;

private:
    int m_value;
};

inline constexpr TSessionEndOrder TSessionEndOrder::StorePlacement { 200 };

class TSessionEndActions : public TOrderedActions<TSessionEndOrder>
{ };
