#pragma once

#include "worldtime/posix_tz.h"
#include "worldtime/time_zone_information.h"
#include "worldtime/year_span.h"

// The fixed Windows rule of a POSIX rule: Bias from the standard offset, DaylightBias = daylight offset - standard
// offset (Windows sign), StandardBias 0, DaylightDate from the start and StandardDate from the end (both already
// on the clocks Windows expects). Negative daylight saving swaps the roles, so that Bias is the winter offset and
// DaylightBias negative. Without daylight time both dates are zero. Names are left empty.
TIME_ZONE_INFORMATION WindowsRuleFromPosix(const TPosixTz& tz, TYearSpan fitYears);

// The every-year Windows date of a POSIX rule date. "Mm.w.d" with a time in [0, 24 h) maps exactly and 24:00 becomes
// 23:59:59.999 of the same day. Any other date (a time that moves the change to another day, a Julian day) has no
// exact Windows form: it becomes the weekday occurrence that falls on the same day in most years of fitYears.
SYSTEMTIME WindowsDateFromPosix(const TPosixDate& date, TYearSpan fitYears);
