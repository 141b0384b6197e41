#include "engine/ScheduleARow.h"

#include "model/Edition.h"
#include "model/Money.h"

#include <algorithm>
#include <optional>

namespace {

using Money::Rounding;

constexpr int RateHundredthsForThirty = 3000;

// Plain digits with at most `places` decimals ("2", "07", "2015", "12.5"),
// as the masks of a row store them, in units of 10^-places; nothing for any
// other text. The review reads every row of every location: this spares
// Money's general reading, which gives the same value for such a text.
std::optional<qint64> plainScaled(QStringView text, int places)
{
    constexpr qsizetype MaxWholeDigits = 9;
    constexpr qint64 PowersOfTen[] = {1, 10, 100, 1000, 10'000};
    const qsizetype size = text.size();
    qint64 value = 0;
    qsizetype i = 0;
    // The count of the digits from i on, read into value; one more than
    // `most` (and no more read) when there are more.
    const auto readDigits = [&](qsizetype most) {
        const qsizetype from = i;
        for (unsigned digit = 0; i < size && (digit = static_cast<unsigned>(text[i].unicode()) - u'0') <= 9; ++i) {
            if (i - from == most)
                return most + 1;
            value = value * 10 + digit;
        }
        return i - from;
    };
    const qsizetype wholeDigits = readDigits(MaxWholeDigits);
    if (wholeDigits == 0 || wholeDigits > MaxWholeDigits)
        return std::nullopt;
    qsizetype decimals = 0;
    if (i < size && text[i] == u'.') {
        ++i;
        decimals = readDigits(places);
        if (decimals == 0 || decimals > places)
            return std::nullopt;
    }
    if (i != size)
        return std::nullopt;
    return value * PowersOfTen[places - decimals];
}

qint64 scaled(QStringView text, int places, Rounding rounding)
{
    if (const std::optional<qint64> plain = plainScaled(text, places))
        return *plain;
    return Money::leadingScaled(text, places, rounding).value_or(0);
}

// The number of `count` digits at `from` ("07" of "07-2015"), or nothing
// when the text is shorter or another letter stands there. This and the
// readers below are inlined into every row's reading with their positions.
Q_ALWAYS_INLINE std::optional<int> digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    if (text.size() < from + count)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i].unicode()) - u'0';
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + int(digit);
    }
    return value;
}

// The integer part of text.mid(from, count).
Q_ALWAYS_INLINE int integerPart(QStringView text, qsizetype from, qsizetype count)
{
    if (const std::optional<int> digits = digitsAt(text, from, count))
        return *digits;
    const QStringView part = text.mid(from, count);
    if (const std::optional<qint64> plain = plainScaled(part, 0))
        return int(*plain);
    return Money::integerPart(part);
}

Q_ALWAYS_INLINE qint64 categoryUnits(QStringView text)
{
    if (const std::optional<int> digit = digitsAt(text, 0, 1); digit && text.size() == 1)
        return *digit * ScheduleARow::CategoryUnit;
    return scaled(text, 4, Rounding::HalfEven);
}

} // namespace

ScheduleARow ScheduleARow::read(const GridSheet& sheet, int storedRow)
{
    using namespace ScheduleAColumn;
    return read(sheet.cell(storedRow, Category), sheet.cell(storedRow, DateAcquired), sheet.cell(storedRow, Rate),
                sheet.cell(storedRow, OriginalCost));
}

ScheduleARow ScheduleARow::read(QStringView category, QStringView date, QStringView rate, QStringView cost)
{
    ScheduleARow row;
    row.m_categoryUnits = categoryUnits(category);
    row.m_month = integerPart(date, 0, 2);
    row.m_year = integerPart(date, 3, 4);
    row.m_rateHundredths = scaled(rate, 2, Rounding::HalfEven);
    row.m_costCents = Money::cents(cost);
    row.m_dateEmpty = date.isEmpty();
    row.m_rateEmpty = rate.isEmpty();
    row.m_costEmpty = cost.isEmpty();
    return row;
}

qint64 ScheduleARow::accumulatedCents() const
{
    if (!qualifies())
        return 0;
    // rate in hundredths of a percent / 100 / 100 / 12 months.
    const qint64 straightLine =
        Money::roundedRatio(m_rateHundredths, months(), m_costCents, 120'000, Rounding::HalfEven);
    const bool thirtyPercent = m_rateHundredths == RateHundredthsForThirty;
    const int capPercent =
        thirtyPercent ? Edition::DepreciationCapPercentAtThirtyPercentRate : Edition::DepreciationCapPercent;
    // Rounding keeps order, so capping the rounded value caps the exact one,
    // and a whole amount within the exact cap is within the rounded cap too:
    // most rows need no division for it. Both products stay below 10^18.
    if (straightLine * 100 <= m_costCents * capPercent)
        return straightLine;
    return std::min(straightLine, Money::roundedRatio(m_costCents, capPercent, 1, 100, Rounding::HalfEven));
}

int ScheduleARow::pageTwoCategory(QStringView categoryText)
{
    if (categoryText.size() == 1) {
        const char16_t c = categoryText[0].unicode();
        return c == u'1' ? 1 : c == u'2' ? 2 : 3;
    }
    const qint64 units = categoryUnits(categoryText);
    return units == CategoryUnit ? 1 : units == 2 * CategoryUnit ? 2 : 3;
}
