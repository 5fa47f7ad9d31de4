/*
 * Tests the text forms of config values: ParseInteger, FormatInteger, FormatDateTime and
 * ParseDateTime. Table tests run each row under SCOPED_TRACE so that a failure names the row.
 * Integers accept an optional sign, leading zeros, outer blanks and the words true and false in
 * any case. Overflow, fractions, other bases and non-ASCII digits are rejected with an
 * EConfigReadError that quotes the text. Date-times are day counts written with fifteen
 * significant digits, plain or with an E exponent, and read back only from ASCII decimals. This
 * way every second of a day round-trips, and neither the Qt default locale nor the C locale
 * changes either form.
 */
#include "config/config_error.h"
#include "config/value_format.h"
#include "config_test_util.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// One named ParseInteger row: the text and the value it must give.
struct IntegerCase
{
    const char* name;
    QString text;
    int value;
};

TEST(ParseInteger, AcceptsDecimalNumbersAndTheWordsTrueAndFalse)
{
    // The range is that of int, -2147483648 to 2147483647. Leading zeros do not count toward
    // overflow, so the 24-character text still reads as the maximum.
    const IntegerCase cases[] = {
        { "zero", QStringLiteral("0"), 0 },
        { "positive", QStringLiteral("42"), 42 },
        { "negative", QStringLiteral("-17"), -17 },
        { "plus sign", QStringLiteral("+5"), 5 },
        { "minus zero", QStringLiteral("-0"), 0 },
        { "leading zeros", QStringLiteral("007"), 7 },
        { "surrounding blanks", QStringLiteral(" \t12\r\n "), 12 },
        { "largest", QStringLiteral("2147483647"), std::numeric_limits<int>::max() },
        { "smallest", QStringLiteral("-2147483648"), std::numeric_limits<int>::min() },
        { "many leading zeros", QStringLiteral("000000000000002147483647"), std::numeric_limits<int>::max() },
        { "true lower case", QStringLiteral("true"), 1 },
        { "true upper case", QStringLiteral("TRUE"), 1 },
        { "true mixed case with blanks", QStringLiteral(" tRuE "), 1 },
        { "false capitalised", QStringLiteral("False"), 0 },
    };
    for (const IntegerCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseInteger(row.text), row.value);
    }
}

TEST(ParseInteger, RejectsEverythingElse)
{
    // 2147483648 and -2147483649 lie one past each end of int. The words must stand alone.
    // Fullwidth and Arabic-Indic digits are rejected even though Unicode counts them as digits.
    const QString cases[] = {
        QString(), QStringLiteral("   "), QStringLiteral("abc"), QStringLiteral("2147483648"),
        QStringLiteral("-2147483649"), QStringLiteral("99999999999999999999"), QStringLiteral("1.5"),
        QStringLiteral("1e3"), QStringLiteral("0x10"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("+-1"),
        QStringLiteral("1 2"), QStringLiteral("12abc"), QStringLiteral("yes"), QStringLiteral("truefalse"),
        QString::fromUtf8("\uff11\uff12"), // fullwidth digits
        QString::fromUtf8("\u0663"), // Arabic-Indic digit three
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(ParseInteger(text), EConfigReadError);
    }
}

TEST(ParseInteger, ErrorMessageQuotesTheText)
{
    // The message puts the text in single quotes, even when the text is empty.
    const std::pair<QString, std::string> cases[] = {
        { QStringLiteral("abc"), "'abc' is not a valid integer value" },
        { QString(), "'' is not a valid integer value" },
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseInteger(text);
            ADD_FAILURE() << "no error for " << message;
        } catch (const EConfigReadError& error) {
            // what() must carry the same message that Message() gives elsewhere, as a narrow
            // string.
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(FormatInteger, WritesDigitsWithMinusSign)
{
    EXPECT_EQ(FormatInteger(0), QStringLiteral("0"));
    EXPECT_EQ(FormatInteger(7325), QStringLiteral("7325"));
    // The int minimum, whose magnitude does not fit in an int, must still be written in full.
    EXPECT_EQ(FormatInteger(std::numeric_limits<int>::min()), QStringLiteral("-2147483648"));
}

struct FormatCase
{
    const char* name;
    double days;
    const char* text;
};

TEST(FormatDateTime, GeneralFormatWithFifteenSignificantDigits)
{
    // Fixed notation is used from 0.00001 up to fifteen integer digits, and scientific notation
    // with 'E', no plus and no exponent padding outside that range. Trailing zeros and a bare
    // point are dropped, and -0 becomes 0. For example, 999999999999999.9 rounds to sixteen digits
    // and so becomes 1E15. In the other direction, 0.00000999999999999999999 rounds up to 0.00001
    // and stays fixed.
    const FormatCase cases[] = {
        { "zero", 0.0, "0" },
        { "negative zero", -0.0, "0" },
        { "evening of the first day", 1.75, "1.75" },
        { "whole day has no decimal point", 46000.0, "46000" },
        { "noon", 46000.5, "46000.5" },
        { "negative", -1.25, "-1.25" },
        { "one tenth", 0.1, "0.1" },
        { "sum rounded to fifteen digits", 0.1 + 0.2, "0.3" },
        { "one third", 1.0 / 3.0, "0.333333333333333" },
        { "two thirds rounds up", 2.0 / 3.0, "0.666666666666667" },
        { "one second after midnight", 45000.0 + 1.0 / 86400.0, "45000.0000115741" },
        { "smallest fixed", 0.00001, "0.00001" },
        { "small fixed", 0.000012345, "0.000012345" },
        { "below smallest fixed", 0.000001, "1E-6" },
        { "scientific with fraction", 0.00000015, "1.5E-7" },
        { "negative scientific", -0.000000025, "-2.5E-8" },
        { "just below smallest fixed", 0.0000099999999999999, "9.9999999999999E-6" },
        { "rounds up into fixed", 0.00000999999999999999999, "0.00001" },
        { "largest fixed", 999999999999999.0, "999999999999999" },
        { "fifteen digits rounded", 123456789012345.6, "123456789012346" },
        { "rounds up into scientific", 999999999999999.9, "1E15" },
        { "large", 1.5e20, "1.5E20" },
        { "huge", 1e300, "1E300" },
        { "smallest subnormal", 5e-324, "4.94065645841247E-324" },
    };
    for (const FormatCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatDateTime(row.days), QString::fromLatin1(row.text));
    }
}

TEST(FormatDateTime, NonFiniteValuesAreWrittenUnreadable)
{
    // NaN and the infinities have no decimal form. Whatever FormatDateTime writes for them must be
    // refused by ParseDateTime, so such a value never reads back as a number.
    const double cases[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity() };
    for (const double days : cases) {
        SCOPED_TRACE(days);
        EXPECT_THROW(ParseDateTime(FormatDateTime(days)), EConfigReadError);
    }
}

struct ParseCase
{
    const char* name;
    QString text;
    double days;
};

TEST(ParseDateTime, AcceptsDecimalNumbers)
{
    // Accepted are a sign, missing digits on either side of the point, an exponent with E or e and
    // an optional sign, and blanks around the number.
    const ParseCase cases[] = {
        { "zero", QStringLiteral("0"), 0.0 },
        { "fraction", QStringLiteral("1.75"), 1.75 },
        { "whole", QStringLiteral("46000"), 46000.0 },
        { "negative", QStringLiteral("-1.25"), -1.25 },
        { "plus sign", QStringLiteral("+2.5"), 2.5 },
        { "scientific", QStringLiteral("1E-6"), 1e-6 },
        { "lower case exponent", QStringLiteral("1.5e-7"), 1.5e-7 },
        { "positive exponent", QStringLiteral("1E15"), 1e15 },
        { "exponent with plus", QStringLiteral("1e+3"), 1000.0 },
        { "no integer digits", QStringLiteral(".5"), 0.5 },
        { "no fraction digits", QStringLiteral("5."), 5.0 },
        { "leading zeros", QStringLiteral("007.5"), 7.5 },
        { "surrounding blanks", QStringLiteral(" \t3.5\n"), 3.5 },
    };
    for (const ParseCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseDateTime(row.text), row.days);
    }
}

TEST(ParseDateTime, RejectsEverythingElse)
{
    // '1e999' overflows double and is refused, not read as infinity. Also refused: the words NaN
    // and Inf in any case, the ',' separator, hexadecimal floats and incomplete exponents.
    const QString cases[] = {
        QString(), QStringLiteral(" "), QStringLiteral("abc"), QStringLiteral("1,5"), QStringLiteral("NaN"),
        QStringLiteral("nan"), QStringLiteral("NAN"), QStringLiteral("inf"), QStringLiteral("INF"),
        QStringLiteral("-INF"), QStringLiteral("Infinity"), QStringLiteral("1e"), QStringLiteral("1e+"),
        QStringLiteral("e5"), QStringLiteral("."), QStringLiteral("-"), QStringLiteral("1.2.3"),
        QStringLiteral("0x1p3"), QStringLiteral("1e999"), QStringLiteral("1 5"), QStringLiteral("--1"),
        QString::fromUtf8("\uff11.\uff15"), // fullwidth digits
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(ParseDateTime(text), EConfigReadError);
    }
}

TEST(ParseDateTime, ErrorMessageQuotesTheText)
{
    try {
        ParseDateTime(QString());
        ADD_FAILURE() << "no error for empty text";
    } catch (const EConfigReadError& error) {
        // The date-time message names a floating point value, unlike the integer message.
        EXPECT_EQ(error.Message(), QStringLiteral("'' is not a valid floating point value"));
    }
}

// Fifteen significant digits keep every second of a day in this century.
TEST(DateTimeText, EverySecondOfADaySurvivesTheRoundTrip)
{
    const double midnight = 46000.0;
    for (int second = 0; second < 86400; ++second) {
        // A second is 1/86400 of a day. With five integer digits, fifteen significant digits leave
        // ten decimals, so second 1 is written 46000.0000115741.
        const double written = midnight + second / 86400.0;
        const double read = ParseDateTime(FormatDateTime(written));
        // The last written digit is off by at most half a unit in the tenth decimal, a few
        // microseconds, which llround absorbs.
        ASSERT_EQ(std::llround((read - midnight) * 86400.0), second) << FormatDateTime(written).toStdString();
    }
}

// A locale with ',' as the decimal separator changes neither the written nor the accepted form.
TEST(DateTimeText, IgnoresTheUserLocale)
{
    // The previous Qt default and C locale are saved so that both can be restored at the end.
    const QLocale previousDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the Qt default still changes

    EXPECT_EQ(FormatDateTime(46000.5), QStringLiteral("46000.5"));
    EXPECT_EQ(ParseDateTime(QStringLiteral("46000.5")), 46000.5);
    // Even under a German locale, ',' is refused as a decimal separator.
    EXPECT_THROW(ParseDateTime(QStringLiteral("46000,5")), EConfigReadError);
    // Integers are written without group separators under this locale.
    EXPECT_EQ(FormatInteger(-1234567), QStringLiteral("-1234567"));

    // Only EXPECT checks come before this, so a failure does not skip the restore, and later tests
    // see the original locales.
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previousDefault);
}

} // namespace
