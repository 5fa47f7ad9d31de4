#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The adjustment dialog's duration field: hours, ":", two minute digits, ":", two second digits. The hours take as
// many positions as the opened total needs, at least three, zero-padded; a position left empty counts as 0.

// The field's hour positions for a total.
int HourDigits(std::int64_t total);
// The field's text for a total; a negative one opens as zero.
QString AdjustFieldText(std::int64_t total);
// The field's text with its hours moved by delta, kept within 0 and the largest value the positions hold; the
// minutes and seconds stay as they are.
QString StepHours(const QString& text, int delta);
// The field's value in seconds (minutes and seconds of 60 to 99 as typed), or nothing above 2147483647.
std::optional<int> FieldSeconds(const QString& text);
// The box shown for a field above the largest total.
QString TooLargeTotalText();
// The input mask of a field with that many hour positions; an empty position shows as "_".
QString AdjustFieldMask(int hourDigits);
