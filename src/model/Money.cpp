/*
 * Reads amounts from text or doubles as integers in units of 10^-places, and writes such integers
 * back as text. Text goes through scan() into a Digits record; doubles first become their shortest
 * fixed decimal text. scaled() then rounds the record at the wanted place. cents() tries the
 * one-pass shownCents() before the general reader. Products and ratios are computed in integers,
 * in 128 bits where 64 could overflow, and divideRounded() applies the same three rounding rules
 * as scaled().
 */
#include "model/Money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>

namespace Money {

namespace {

// __int128 is a GCC and Clang extension; __extension__ keeps pedantic builds from warning about
// it.
__extension__ typedef __int128 Int128;

constexpr int MaxPlaces = 4;
// Fraction digits past this count matter only as Digits::fractionTail. Up to 18 digits in all also
// keep scaledProduct()'s digit numerator below 10^18.
constexpr int MaxFractionDigits = 18;

// The digits of a decimal number as written: whole digits without leading
// zeros, the first fraction digits, and whether a non-zero digit follows them.
struct Digits {
    bool negative = false;
    std::array<char, MaxWholeDigits> whole;
    int wholeCount = 0;
    std::array<char, MaxFractionDigits> fraction;
    int fractionCount = 0;
    bool fractionTail = false;
};

// Leading reads the number at the start and ignores what follows. WholeText allows only blanks
// after it.
enum class Extent { Leading, WholeText };

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// Reads the number at the start of text[0..size). Fails on no digit and on
// more whole digits than an amount holds.
template <typename Char> std::optional<Digits> scan(const Char* text, qsizetype size, Extent extent)
{
    Digits d;
    qsizetype i = 0;
    while (i < size && isBlank(text[i]))
        ++i;
    if (i < size && (text[i] == '-' || text[i] == '+'))
        d.negative = text[i++] == '-';
    bool sawDigit = false;
    for (; i < size; ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            sawDigit = true;
            // Leading zeros are dropped, so "007" holds the single digit 7 and they do not count
            // toward MaxWholeDigits.
            if (d.wholeCount == 0 && c == u'0')
                continue;
            if (d.wholeCount == MaxWholeDigits)
                return std::nullopt;
            d.whole[d.wholeCount++] = static_cast<char>(c);
        } else if (c != u',') {
            break;
        }
    }
    if (i < size && text[i] == '.') {
        for (++i; i < size && isDigit(text[i]); ++i) {
            sawDigit = true;
            // Beyond 18 fraction digits, only whether a later digit is non-zero is kept, for
            // rounding.
            if (d.fractionCount < MaxFractionDigits)
                d.fraction[d.fractionCount++] = static_cast<char>(text[i]);
            else if (text[i] != u'0')
                d.fractionTail = true;
        }
    }
    // "-", "." and "" fail, while ".5" and "0" are read.
    if (!sawDigit)
        return std::nullopt;
    if (extent == Extent::WholeText) {
        while (i < size && isBlank(text[i]))
            ++i;
        if (i != size)
            return std::nullopt;
    }
    return d;
}

std::optional<Digits> scanText(QStringView text, Extent extent)
{
    return scan(text.utf16(), text.size(), extent);
}

// The shortest decimal form of a finite double, as digits.
std::optional<Digits> scanDouble(double value)
{
    // The fixed form of a finite double runs to a few hundred characters at most (over 300 for the
    // largest and smallest magnitudes), which 400 holds.
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return std::nullopt;
    // A double with more whole digits than an amount holds fails here; roundDouble() then clamps
    // it.
    return scan(buffer.data(), result.ptr - buffer.data(), Extent::WholeText);
}

// An amount exactly as a cell shows it ("-12,345.67"), read in one pass:
// every sum of the computation and the review of every row read thousands of
// these. Nothing for any other text.
std::optional<qint64> shownCents(const char16_t* p, qsizetype size)
{
    constexpr qsizetype LongestShown = 1 + MaxWholeDigits + MaxWholeDigits / 3 + 3;
    // Only text with exactly two decimals takes this path. "12.5" falls through to the general
    // reader.
    if (size < 4 || size > LongestShown || p[size - 3] != u'.')
        return std::nullopt;
    // The subtraction is unsigned, so a character below '0' wraps to a large value. One test
    // against 9 rejects characters on both sides of the digits.
    const unsigned tens = static_cast<unsigned>(p[size - 2]) - u'0';
    const unsigned units = static_cast<unsigned>(p[size - 1]) - u'0';
    if (tens > 9 || units > 9)
        return std::nullopt;
    const bool negative = p[0] == u'-';
    qint64 whole = 0;
    int digits = 0;
    for (qsizetype i = negative ? 1 : 0; i < size - 3; ++i) {
        const unsigned d = static_cast<unsigned>(p[i]) - u'0';
        if (d <= 9) {
            whole = whole * 10 + d;
            ++digits;
        } else if (p[i] != u',') {
            return std::nullopt;
        }
    }
    // "-.50" has no whole digit and is left to the general reader, which reads it as -50.
    if (digits == 0 || digits > MaxWholeDigits)
        return std::nullopt;
    // "-12,345.67" gives 12345 * 100 + 67 = 1234567, returned as -1234567.
    const qint64 value = whole * 100 + tens * 10 + units;
    return negative ? -value : value;
}

// numerator / denominator (denominator above 0) rounded as asked, in 64 or
// 128 bits: the same value in both where the numerator fits 64 bits.
template <typename Int> Int divideRounded(Int numerator, Int denominator, Rounding rounding)
{
    // Integer division truncates toward zero, so the quotient is already the TowardZero result.
    const Int quotient = numerator / denominator;
    Int remainder = numerator % denominator;
    if (remainder == 0 || rounding == Rounding::TowardZero)
        return quotient;
    if (remainder < 0)
        remainder = -remainder;
    // remainder against denominator - remainder: twice the remainder
    // against the denominator, without overflowing.
    const Int rest = denominator - remainder;
    const bool away =
        remainder > rest || (remainder == rest && (rounding == Rounding::HalfAwayFromZero || quotient % 2 != 0));
    if (!away)
        return quotient;
    // The quotient was truncated toward zero, so moving away from zero follows the numerator's
    // sign.
    return numerator < 0 ? quotient - 1 : quotient + 1;
}

// The digits in units of 10^-places, rounded on the digits that follow.
qint64 scaled(const Digits& d, int places, Rounding rounding)
{
    qint64 value = 0;
    for (int i = 0; i < d.wholeCount; ++i)
        value = value * 10 + (d.whole[i] - '0');
    for (int i = 0; i < places; ++i)
        value = value * 10 + (i < d.fractionCount ? d.fraction[i] - '0' : 0);
    const int next = places < d.fractionCount ? d.fraction[places] - '0' : 0;
    bool tail = d.fractionTail;
    for (int i = places + 1; i < d.fractionCount && !tail; ++i)
        tail = d.fraction[i] != '0';
    bool up = false;
    switch (rounding) {
    // For "2.345" at 2 places, value is 234 and next is 5 with no tail. HalfEven keeps 234 because
    // it is even; HalfAwayFromZero gives 235.
    case Rounding::HalfEven: up = next > 5 || (next == 5 && (tail || value % 2 != 0)); break;
    case Rounding::HalfAwayFromZero: up = next >= 5; break;
    case Rounding::TowardZero: break;
    }
    if (up)
        ++value;
    // The sign is applied after rounding the magnitude, so negative amounts round the same way as
    // positive ones.
    return d.negative ? -value : value;
}

qint64 powerOfTen(int exponent)
{
    qint64 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

qint64 roundDouble(double value, int places, Rounding rounding)
{
    // NaN and infinities count as 0.
    if (!std::isfinite(value))
        return 0;
    const qint64 limit = powerOfTen(MaxWholeDigits + places) - 1;
    const std::optional<Digits> d = scanDouble(value);
    if (!d)
        return value < 0 ? -limit : limit;
    return scaled(*d, places, rounding);
}

} // namespace

std::optional<qint64> leadingScaled(QStringView text, int places, Rounding rounding)
{
    Q_ASSERT(places >= 0 && places <= MaxPlaces);
    const std::optional<Digits> d = scanText(text, Extent::Leading);
    if (!d)
        return std::nullopt;
    return scaled(*d, places, rounding);
}

std::optional<qint64> wholeScaled(QStringView text, int places, Rounding rounding)
{
    Q_ASSERT(places >= 0 && places <= MaxPlaces);
    const std::optional<Digits> d = scanText(text, Extent::WholeText);
    if (!d)
        return std::nullopt;
    return scaled(*d, places, rounding);
}

qint64 cents(QStringView text)
{
    if (const std::optional<qint64> c = shownCents(text.utf16(), text.size()))
        return *c;
    // Text with no readable number counts as 0.
    return leadingScaled(text, 2, Rounding::HalfEven).value_or(0);
}

qint64 wholeDollars(QStringView text)
{
    // "2.5" gives 3 and "-2.5" gives -3.
    return leadingScaled(text, 0, Rounding::HalfAwayFromZero).value_or(0);
}

int integerPart(QStringView text)
{
    // "7.9" gives 7 and "-7.9" gives -7; the result is then clamped to int.
    const qint64 value = leadingScaled(text, 0, Rounding::TowardZero).value_or(0);
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

qint64 roundCents(double value)
{
    const qint64 c = roundDouble(value, 2, Rounding::HalfEven);
    return std::clamp(c, -MaxCents, MaxCents);
}

qint64 roundWholeDollars(double value)
{
    return roundDouble(value, 0, Rounding::HalfAwayFromZero);
}

qint64 centsToWholeDollars(qint64 c)
{
    // 250 cents give 3, 249 give 2, -150 give -2.
    return divideRounded<qint64>(c, 100, Rounding::HalfAwayFromZero);
}

qint64 scaledProduct(qint64 whole, double factor, int places, Rounding rounding)
{
    Q_ASSERT(places >= 0 && places <= MaxPlaces);
    // Uses the factor's shortest decimal digits exactly, so 0.1 counts as one tenth rather than
    // its binary approximation.
    const std::optional<Digits> d = std::isfinite(factor) ? scanDouble(factor) : std::nullopt;
    if (!d)
        return 0;
    // A factor whose digits do not all fit falls back to multiplying doubles.
    if (d->fractionTail || d->wholeCount + d->fractionCount > MaxFractionDigits)
        return roundDouble(static_cast<double>(whole) * factor, places, rounding);
    Int128 numerator = 0;
    for (int i = 0; i < d->wholeCount; ++i)
        numerator = numerator * 10 + (d->whole[i] - '0');
    for (int i = 0; i < d->fractionCount; ++i)
        numerator = numerator * 10 + (d->fraction[i] - '0');
    if (d->negative)
        numerator = -numerator;
    // Bounds whole before the 128-bit multiplication.
    const qint64 bounded = std::clamp(whole, -powerOfTen(MaxWholeDigits + 2), powerOfTen(MaxWholeDigits + 2));
    numerator *= bounded;
    numerator *= powerOfTen(places);
    // 12345 times 0.075 at 2 places: 75 * 12345 * 100 = 92587500, divided by 10^3 is 92587.5. The
    // quotient 92587 is odd, so HalfEven gives 92588.
    return static_cast<qint64>(divideRounded<Int128>(numerator, powerOfTen(d->fractionCount), rounding));
}

qint64 roundedRatio(qint64 a, qint64 b, qint64 c, qint64 divisor, Rounding rounding)
{
    Q_ASSERT(divisor > 0);
    // In 64 bits when the product fits them, as nearly every amount's does:
    // the review computes this for every Schedule A row of a practice.
    qint64 ab = 0;
    qint64 product = 0;
    // a * b * c is tried in 64 bits first; only on overflow does it repeat in 128 bits. 1000 * 3 *
    // 1 / 7 = 428.57 gives 429.
    if (!__builtin_mul_overflow(a, b, &ab) && !__builtin_mul_overflow(ab, c, &product))
        return std::clamp(divideRounded<qint64>(product, divisor, rounding), -MaxCents, MaxCents);
    const Int128 quotient = divideRounded<Int128>(Int128(a) * b * c, divisor, rounding);
    return static_cast<qint64>(std::clamp<Int128>(quotient, -MaxCents, MaxCents));
}

QString formatScaled(qint64 value, int places, bool separators)
{
    Q_ASSERT(places >= 0 && places <= MaxPlaces);
    // Written from the last digit backwards into one buffer, made into one
    // text: the roll-forward formats every computed cell of all locations.
    std::array<char, 32> buffer;
    // A 64-bit magnitude has at most 19 digits; with 6 separators, a point and a sign that is 27
    // characters, within 32.
    char* const end = buffer.data() + buffer.size();
    char* p = end;
    // Negating in unsigned arithmetic also handles the most negative qint64.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    const quint64 unit = static_cast<quint64>(powerOfTen(places));
    quint64 fraction = magnitude % unit;
    // The fraction is written with its leading zeros: 5 at 2 places gives ".05".
    for (int i = 0; i < places; ++i, fraction /= 10)
        *--p = static_cast<char>('0' + fraction % 10);
    if (places > 0)
        *--p = '.';
    quint64 whole = magnitude / unit;
    // The loop runs at least once, so a zero whole part is written as "0". A separator goes before
    // every third digit: -1234567 at 2 places gives "-12,345.67".
    for (int digits = 0; digits == 0 || whole > 0; ++digits, whole /= 10) {
        if (separators && digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + whole % 10);
    }
    if (value < 0)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

QString formatCents(qint64 c)
{
    return formatScaled(c, 2, true);
}

QString formatWholeDollars(qint64 dollars)
{
    return formatScaled(dollars, 0, true);
}

} // namespace Money
