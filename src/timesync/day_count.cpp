/*
 * Turns a span in days into a whole count, and a count into the phrase shown to the user.
 */
#include "timesync/day_count.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DayLimit = 1e9;
constexpr std::int64_t NeverBelow = -30000;

} // namespace

std::int64_t WholeDays(double days)
{
    if (std::isnan(days)) {
        return 0;
    }
    // Clamping before the cast keeps the value within int64 range; 2.9 gives 2, and -1.5 gives -1,
    // shown as "Yesterday".
    return static_cast<std::int64_t>(std::trunc(std::clamp(days, -DayLimit, DayLimit)));
}

QString DayCountText(std::int64_t days)
{
    // -30001 gives "Never", while -30000 still gives "30000 days ago".
    if (days < NeverBelow) {
        return QStringLiteral("Never");
    }
    if (days <= -2) {
        return QString::number(-days) + QStringLiteral(" days ago");
    }
    if (days == -1) {
        return QStringLiteral("Yesterday");
    }
    if (days == 0) {
        return QStringLiteral("Today");
    }
    if (days == 1) {
        return QStringLiteral("Tomorrow");
    }
    return QStringLiteral("In ") + QString::number(days) + QStringLiteral(" days");
}
