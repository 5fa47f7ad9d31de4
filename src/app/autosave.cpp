/*
 * Counts calls of CheckAutosave, one per main tick, and calls the save function once the count
 * reaches the interval the setting chooses; counting then starts again from zero.
 */
#include "app/autosave.h"

#include <array>

TAutosave::TAutosave(std::function<void()> save)
    : m_save(std::move(save))
{ }

int TAutosave::IntervalSeconds(int setting)
{
    // Minutes per setting; setting 2, for example, gives 3 * 60 = 180 seconds.
    static constexpr std::array<int, 6> Minutes { 0, 1, 3, 10, 30, 60 };
    if (setting < 0 || setting >= static_cast<int>(Minutes.size())) {
        return 0;
    }
    return Minutes[static_cast<std::size_t>(setting)] * 60;
}

void TAutosave::CheckAutosave(const std::function<int()>& setting)
{
    ++m_count;
    const int interval = IntervalSeconds(setting());
    if (interval == 0 || m_count < interval || m_saving) {
        return;
    }
    m_saving = true;
    // The guard's destructor clears the flag and the count even when m_save throws, so a failed
    // save does not block later ones.
    struct Done
    {
        TAutosave& self;
        ~Done()
        {
            self.m_saving = false;
            self.m_count = 0;
        }
    } done { *this };
    m_save();
}
