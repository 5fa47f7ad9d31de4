/*
 * Converts the document's integer and date-time values to and from text without regard to the
 * locale. Integer output goes through Qt, and integer input through a digit loop that bounds the
 * magnitude. Date-times are rounded once to fifteen significant digits by ToDecimalDigits, which
 * FormatDateTime then lays out with FixedNotation or ScientificNotation. They are parsed by
 * checking the shape in FloatLiteral before std::from_chars. Each parse failure throws
 * EConfigReadError quoting the untrimmed text.
 */
#include "config/value_format.h"

#include "config/config_error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The fifteen significant digits kept by the date-time format.
constexpr int SignificantDigits = 15;
// Exponents (of the leading digit) that are written in fixed notation: 0.00001 up to below 1e15.
constexpr int LowestFixedExponent = -5;
// This is 14, so 123456789012345 (exponent 14) is still written in full while 1e15 (exponent 15)
// is scientific.
constexpr int HighestFixedExponent = SignificantDigits - 1;

// Only the ASCII range counts, so digits of other scripts are rejected.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void ThrowInvalidInteger(const QString& text)
{
    throw EConfigReadError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

[[noreturn]] void ThrowInvalidFloat(const QString& text)
{
    throw EConfigReadError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// Digits and decimal exponent of a finite, non-zero value rounded to the significant digits kept: the value is
// 0.d1d2d3... * 10^(exponent + 1), with trailing zeros removed from the digits.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Scientific to_chars with precision 14 writes one digit before the point and 14 after, rounding
// to 15 significant digits. Example: 0.1 gives "1.00000000000000e-01", so digits "100000000000000"
// and exponent -1, trimmed to "1".
DecimalDigits ToDecimalDigits(double value)
{
    // The longest output (sign, 15 digits, point, 'e', exponent sign and three digits) fits
    // easily.
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, SignificantDigits - 1);
    const std::string text(buffer.data(), result.ptr);

    // text is "[-]d.dddddddddddddde[+-]xx"
    DecimalDigits decimal;
    std::size_t position = 0;
    if (text[position] == '-') {
        decimal.negative = true;
        ++position;
    }
    const std::size_t exponentMark = text.find('e', position);
    for (std::size_t i = position; i < exponentMark; ++i) {
        if (text[i] != '.') {
            decimal.digits += text[i];
        }
    }
    // std::from_chars for integers takes '-' but not '+', so a '+' after 'e' is stepped over.
    std::from_chars(text.data() + exponentMark + 1 + (text[exponentMark + 1] == '+' ? 1 : 0), text.data() + text.size(),
        decimal.exponent);
    const std::size_t lastNonZero = decimal.digits.find_last_not_of('0');
    // At least the leading digit is kept.
    decimal.digits.erase(lastNonZero == std::string::npos ? 1 : lastNonZero + 1);
    return decimal;
}

// Examples: digits "15" with exponent -3 give "0.0015"; "12345" with exponent 2 gives "123.45";
// "5" with exponent 2 is padded to "500".
QString FixedNotation(const DecimalDigits& decimal)
{
    std::string text = decimal.negative ? "-" : "";
    if (decimal.exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
        text += decimal.digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
        if (decimal.digits.size() <= integerDigits) {
            text += decimal.digits;
            text.append(integerDigits - decimal.digits.size(), '0');
        } else {
            text += decimal.digits.substr(0, integerDigits);
            text += '.';
            text += decimal.digits.substr(integerDigits);
        }
    }
    return QString::fromLatin1(text);
}

// Digits "15" with exponent -7 give "1.5E-7"; the exponent has no '+' and no padding, so 1e15
// gives "1E15".
QString ScientificNotation(const DecimalDigits& decimal)
{
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1) {
        text += '.';
        text += decimal.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(decimal.exponent);
    return QString::fromLatin1(text);
}

// Checks the shape [+-]digits[.digits][(E|e)[+-]digits] with at least one digit before the exponent, and returns
// the text without a leading '+' (which std::from_chars does not accept), or an empty string when it does not fit.
std::string FloatLiteral(const QString& text)
{
    std::string literal;
    literal.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    const qsizetype size = text.size();
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') {
            literal += '-';
        }
        ++i;
    }
    int mantissaDigits = 0;
    // Digits before and after the point count together, so ".5" and "5." pass but a lone "."
    // fails; letters never pass, so "inf" and "nan" never reach std::from_chars.
    for (; i < size && IsAsciiDigit(text[i]); ++i, ++mantissaDigits) {
        literal += text[i].toLatin1();
    }
    if (i < size && text[i] == u'.') {
        literal += '.';
        for (++i; i < size && IsAsciiDigit(text[i]); ++i, ++mantissaDigits) {
            literal += text[i].toLatin1();
        }
    }
    if (mantissaDigits == 0) {
        return {};
    }
    if (i < size && (text[i] == u'E' || text[i] == u'e')) {
        literal += 'e';
        ++i;
        if (i < size && (text[i] == u'+' || text[i] == u'-')) {
            literal += text[i].toLatin1();
            ++i;
        }
        int exponentDigits = 0;
        for (; i < size && IsAsciiDigit(text[i]); ++i, ++exponentDigits) {
            literal += text[i].toLatin1();
        }
        if (exponentDigits == 0) {
            return {};
        }
    }
    if (i != size) {
        return {};
    }
    return literal;
}

} // namespace

QString FormatInteger(int value)
{
    return QString::number(value);
}

int ParseInteger(const QString& text)
{
    // trimmed() drops whitespace at both ends, so " 42 " reads 42; the words are tried before any
    // digit.
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return 1;
    }
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return 0;
    }

    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        negative = trimmed[i] == u'-';
        ++i;
    }
    // Empty text or a bare sign has no digits.
    if (i == trimmed.size()) {
        ThrowInvalidInteger(text);
    }
    // The magnitude may reach 2^31 for the most negative value; stopping there keeps the sum far from overflow.
    constexpr std::int64_t Limit = std::int64_t { std::numeric_limits<int>::max() } + 1;
    std::int64_t magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        if (!IsAsciiDigit(trimmed[i])) {
            ThrowInvalidInteger(text);
        }
        // The limit is checked after each digit, so magnitude stays small; leading zeros never
        // grow it, and "0000000042" reads 42.
        magnitude = magnitude * 10 + (trimmed[i].unicode() - u'0');
        if (magnitude > Limit) {
            ThrowInvalidInteger(text);
        }
    }
    // "-2147483648" reaches exactly Limit and is allowed; "2147483648" is one past int's maximum
    // and throws.
    if (!negative && magnitude == Limit) {
        ThrowInvalidInteger(text);
    }
    // -magnitude is at least -2^31, which fits an int.
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QString FormatDateTime(double days)
{
    // ToDecimalDigits takes only finite non-zero values, so NaN, infinities and zero are handled
    // first.
    if (std::isnan(days)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(days)) {
        return days < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    // -0.0 compares equal to 0, so it is written "0" too.
    if (days == 0) {
        return QStringLiteral("0");
    }
    // The notation is chosen after rounding, so 9.999999999999999e14 becomes "1E15" rather than a 16-digit number.
    const DecimalDigits decimal = ToDecimalDigits(days);
    // 0.00001 has exponent -5 and is written "0.00001"; 0.000001 has exponent -6 and becomes
    // "1E-6".
    if (decimal.exponent >= LowestFixedExponent && decimal.exponent <= HighestFixedExponent) {
        return FixedNotation(decimal);
    }
    return ScientificNotation(decimal);
}

double ParseDateTime(const QString& text)
{
    // An empty literal means the shape check failed, blank text included.
    const std::string literal = FloatLiteral(text.trimmed());
    if (literal.empty()) {
        ThrowInvalidFloat(text);
    }
    double value = 0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // result_out_of_range covers a well-shaped literal such as "1e400" that no double holds.
    if (result.ec != std::errc {} || result.ptr != literal.data() + literal.size() || !std::isfinite(value)) {
        ThrowInvalidFloat(text);
    }
    return value;
}
