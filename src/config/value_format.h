#pragma once

#include <QString>

// Text forms of the document's values. All of them ignore the user's locale: '.' is the only decimal separator.

// Decimal digits with a leading '-' for negative values.
QString FormatInteger(int value);

// A signed 32-bit decimal number with an optional sign, or the words true and false in any letter case (1 and 0).
// Blanks around the text are ignored. Anything else throws EConfigReadError.
int ParseInteger(const QString& text);

// A date-time as days since 30 December 1899 in the general format with up to 15 significant digits: no trailing
// zeros, no decimal point for whole numbers, zero as "0". Magnitudes from 0.00001 up to below 1e15 are written in
// fixed notation, others in scientific notation such as "1.5E-7" or "1E15". NaN and infinities are written as
// "NAN", "INF" and "-INF", which ParseDateTime rejects.
QString FormatDateTime(double days);

// A decimal number with an optional sign, '.' as the separator and an optional exponent ('E' or 'e'). Blanks around
// the text are ignored. Empty text, other characters, NaN, infinities and values beyond the range of a double
// throw EConfigReadError.
double ParseDateTime(const QString& text);
