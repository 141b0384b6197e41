#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// Amounts as the cells hold them ("1,234.56", "225,000") and the arithmetic
// on them. Amounts are whole numbers of cents or dollars, so sums are exact; a
// value with more places than a cell holds is rounded on its decimal digits,
// never on the binary approximation of a double (2.675 is a tie, 2.68 to the
// even cent).
namespace Money {

enum class Rounding { HalfEven, HalfAwayFromZero, TowardZero };

// A text holding more whole digits than this is not an amount.
inline constexpr int MaxWholeDigits = 13;
// The largest number of cents a computed amount is held to.
inline constexpr qint64 MaxCents = 999'999'999'999'999;

// The number a cell text starts with, in units of 10^-places (places 0 to
// 4): blanks before it are skipped, thousands separators ignored and whatever
// follows the number is ignored. Nothing when the text does not start with a
// number or the number is too large.
std::optional<qint64> leadingScaled(QStringView text, int places, Rounding rounding);
// The same, but the whole text, blanks around it aside, must be the number.
std::optional<qint64> wholeScaled(QStringView text, int places, Rounding rounding);

// The leading number in cents, a half cent to the even cent; 0 when none.
qint64 cents(QStringView text);
// The leading number in whole dollars, half a dollar away from zero; 0 when
// none.
qint64 wholeDollars(QStringView text);
// The integer part of the leading number; 0 when none.
int integerPart(QStringView text);

// A double in cents, a half cent to the even cent, deciding on the shortest
// decimal form of the value. Not a number gives 0; beyond MaxCents it stops
// there.
qint64 roundCents(double value);
// A double in whole dollars, half a dollar away from zero, deciding on its
// shortest decimal form.
qint64 roundWholeDollars(double value);
// Cents to whole dollars, half a dollar away from zero.
qint64 centsToWholeDollars(qint64 cents);
// whole x factor in units of 10^-places, exact: the factor counts as its
// shortest decimal form (0.034 is 34/1000).
qint64 scaledProduct(qint64 whole, double factor, int places, Rounding rounding);

// a x b x c / divisor (divisor above 0), exact, rounded as asked and held
// within -MaxCents..MaxCents. The product must stay within +-10^37 (amounts of
// at most MaxWholeDigits digits times a small factor do).
qint64 roundedRatio(qint64 a, qint64 b, qint64 c, qint64 divisor, Rounding rounding);

// "##,##0.00": thousands separators, two decimals, a leading minus sign.
QString formatCents(qint64 cents);
// "#,##0": thousands separators, no decimals.
QString formatWholeDollars(qint64 dollars);
// A scaled value with `places` decimals, with or without separators.
QString formatScaled(qint64 value, int places, bool separators);

} // namespace Money
