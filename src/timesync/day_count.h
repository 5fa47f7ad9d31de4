#pragma once

#include <QString>

#include <cstdint>

// Whole days of a span given in days, truncated toward zero; spans beyond a billion days are clamped, so any
// value read from the document gives a usable count (NaN counts as 0).
std::int64_t WholeDays(double days);

// The text for a whole number of days from now (negative = past): "Never" below -30000, "3 days ago",
// "Yesterday", "Today", "Tomorrow", "In 4 days". Days are spans of 24 hours, not calendar days.
QString DayCountText(std::int64_t days);
