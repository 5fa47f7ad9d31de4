#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// Inserts an entry after every entry whose order is not greater than its own: sorted by order, and in the
// order of insertion among equals.
template <typename Entry> void InsertByOrder(std::vector<Entry>& entries, Entry entry)
{
    const auto after = std::upper_bound(entries.begin(), entries.end(), entry.order,
        [](const auto& order, const Entry& other) { return order < other.order; });
    entries.insert(after, std::move(entry));
}
