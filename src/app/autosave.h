#pragma once

#include <functional>

// Counts main ticks and saves the document when the chosen interval has passed.
class TAutosave
{
public:
    // save: writes the document and may show a failure message, running nested ticks meanwhile.
    explicit TAutosave(std::function<void()> save);

    // Once per main tick. The count goes up whatever the setting; setting is read after that, and a value that
    // cannot be read ends the step by its exception. No save starts while an earlier one is still under way.
    void CheckAutosave(const std::function<int()>& setting);

    // Seconds between saves for an Autosave value: 0 for never (and for values outside the list).
    static int IntervalSeconds(int setting);

    int Count() const { return m_count; }

private:
    std::function<void()> m_save;
    int m_count = 0;
    bool m_saving = false;
};
