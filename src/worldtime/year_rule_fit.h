#pragma once

#include "worldtime/time_zone_information.h"
#include "worldtime/year_rule.h"
#include "worldtime/year_span.h"

#include <vector>

class TTzTimeline;

// Differences of up to this many milliseconds in a year count as agreement (24:00 is kept as 23:59:59.999).
constexpr std::int64_t AgreementToleranceMs = 1000;

struct TYearRuleFit
{
    std::vector<TYearRule> rules; // ascending years
    std::vector<int> inexactYears; // years no single rule expresses; they keep the closest rule
};

// Compares a zone's fixed rule with its tz database over each UTC year of a span. A year in which they differ gets
// a rule of its own, built from the database's changes in that year; the names are copied from the fixed rule.
// A year whose changes no one rule can express (three or more, or two that do not return to the first offset)
// gets the closest rule, or keeps the fixed one when nothing is closer, and is listed as inexact.
TYearRuleFit FitYearRules(const TIME_ZONE_INFORMATION& fixedRule, const TTzTimeline& timeline, TYearSpan years);
