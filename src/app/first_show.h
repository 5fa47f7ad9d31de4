#pragma once

#include "app/ordered_actions.h"

#include <compare>

// Where an action stands in the work done when the main window is first shown, in increasing order. Features
// declare their own values; the frame's three mark the ranges:
//   200 SelectInitialPage                 the frame selects the page to show first
//   201..399                              what must be done before anything periodic runs (setting the document
//                                         straight after the last run)
//   400 RegisterTasks                     the frame starts the periodic tasks (the main tick among them)
//   above 400                             filling what the pages show
class TFirstShowOrder
{
public:
    constexpr explicit TFirstShowOrder(int value)
        : m_value(value)
    { }
    constexpr int Value() const { return m_value; }
    friend constexpr auto operator<=>(TFirstShowOrder, TFirstShowOrder) = default;

    static const TFirstShowOrder SelectInitialPage;
    static const TFirstShowOrder RegisterTasks;

private:
    int m_value;
};

inline constexpr TFirstShowOrder TFirstShowOrder::SelectInitialPage { 200 };
inline constexpr TFirstShowOrder TFirstShowOrder::RegisterTasks { 400 };

// The one-time work of the first showing.
class TFirstShowActions : public TOrderedActions<TFirstShowOrder>
{ };
