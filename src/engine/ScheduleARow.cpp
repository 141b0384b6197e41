#include "engine/ScheduleARow.h"

#include "model/Edition.h"
#include "model/Money.h"

#include <algorithm>

namespace {

using Money::Rounding;

constexpr qint64 CategoryUnit = 10'000;
constexpr int RateHundredthsForThirty = 3000;

qint64 categoryUnits(QStringView text)
{
    return Money::leadingScaled(text, 4, Rounding::HalfEven).value_or(0);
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
    row.m_month = Money::integerPart(date.left(2));
    row.m_year = Money::integerPart(date.mid(3, 4));
    row.m_rateHundredths = Money::leadingScaled(rate, 2, Rounding::HalfEven).value_or(0);
    row.m_costCents = Money::cents(cost);
    row.m_dateEmpty = date.isEmpty();
    row.m_rateEmpty = rate.isEmpty();
    row.m_costEmpty = cost.isEmpty();
    return row;
}

bool ScheduleARow::isCategory(int n) const
{
    return m_categoryUnits == n * CategoryUnit;
}

bool ScheduleARow::dateInvalid() const
{
    const bool outOfRange = m_month < 1 || m_month > 12 || m_year > Edition::ValuationYear;
    return outOfRange && !(m_month == 0 && m_year == 0);
}

bool ScheduleARow::keyFieldBlank() const
{
    return dateInvalid() || !(isCategory(1) || isCategory(2) || isCategory(3)) || m_dateEmpty || m_rateEmpty ||
           m_costEmpty;
}

bool ScheduleARow::qualifies() const
{
    return m_month > 0 && m_categoryUnits > 0 && m_year > 1000 && m_rateHundredths >= 0 && m_costCents > 0;
}

int ScheduleARow::months() const
{
    return 12 * (Edition::ValuationYear - m_year) + (Edition::ValuationMonth - m_month);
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
    const qint64 cap = Money::roundedRatio(m_costCents, capPercent, 1, 100, Rounding::HalfEven);
    // Rounding keeps order, so capping the rounded value caps the exact one.
    return std::min(straightLine, cap);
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
