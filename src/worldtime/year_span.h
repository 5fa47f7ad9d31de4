#pragma once

// The years First to Last, both included; empty when First > Last.
struct TYearSpan
{
    int First = 1;
    int Last = 0;

    bool IsEmpty() const { return First > Last; }
    bool Contains(int year) const { return First <= year && year <= Last; }
    int Count() const { return IsEmpty() ? 0 : Last - First + 1; }

    friend bool operator==(const TYearSpan&, const TYearSpan&) = default;
};
