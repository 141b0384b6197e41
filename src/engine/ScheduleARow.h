#pragma once

#include "model/Edition.h"
#include "model/GridSheet.h"

#include <QStringView>
#include <QtGlobal>

// Columns of Schedule A.
namespace ScheduleAColumn {
inline constexpr int Category = 1;
inline constexpr int TypeOfProperty = 2;
inline constexpr int DateAcquired = 3; // "MM-YYYY"
inline constexpr int Rate = 4;         // a percent: 12.00 is 12 %
inline constexpr int OriginalCost = 5;
inline constexpr int Accumulated = 6;
inline constexpr int Remaining = 7;
} // namespace ScheduleAColumn

// One Schedule A row read for its straight-line depreciation to July 1 of the
// valuation year. Texts that are not numbers read as 0.
class ScheduleARow {
public:
    // The row at `storedRow` of the tall Schedule A sheet.
    static ScheduleARow read(const GridSheet& sheet, int storedRow);
    static ScheduleARow read(QStringView category, QStringView date, QStringView rate, QStringView cost);

    int month() const { return m_month; }
    int year() const { return m_year; }
    qint64 rateHundredths() const { return m_rateHundredths; }
    qint64 costCents() const { return m_costCents; }

    // Month outside 1..12 or a year after the valuation year, unless month and
    // year are both 0.
    bool dateInvalid() const
    {
        const bool outOfRange = m_month < 1 || m_month > 12 || m_year > Edition::ValuationYear;
        return outOfRange && !(m_month == 0 && m_year == 0);
    }
    // The row is incomplete or invalid, so its computed cells stay empty: an
    // invalid date, a category other than 1, 2 or 3, or an empty date, rate or
    // cost.
    bool keyFieldBlank() const
    {
        return dateInvalid() || !(isCategory(1) || isCategory(2) || isCategory(3)) || m_dateEmpty || m_rateEmpty ||
               m_costEmpty;
    }
    // The row has what the depreciation needs: a month, a category, a
    // four-digit year, a rate of 0 or more and a cost above 0.
    bool qualifies() const
    {
        return m_month > 0 && m_categoryUnits > 0 && m_year > 1000 && m_rateHundredths >= 0 && m_costCents > 0;
    }

    // Months of depreciation to July 1 of the valuation year; the month of
    // acquisition counts whole (June of that year gives 1). Negative for a
    // later acquisition.
    int months() const { return 12 * (Edition::ValuationYear - m_year) + (Edition::ValuationMonth - m_month); }
    // Straight-line accumulated depreciation in cents, at most 75 % of the cost
    // (90 % at a rate of exactly 30 %); negative when months() is. 0 for a row
    // that does not qualify.
    qint64 accumulatedCents() const;

    // Which category's line of the computation of tax the row counts toward:
    // 1 or 2 as written, 3 for anything else.
    static int pageTwoCategory(QStringView categoryText);

    // A category in ten-thousandths, as rows hold it.
    static constexpr qint64 CategoryUnit = 10'000;

private:
    bool isCategory(int n) const { return m_categoryUnits == n * CategoryUnit; }

    qint64 m_categoryUnits = 0; // the category in ten-thousandths
    int m_month = 0;
    int m_year = 0;
    qint64 m_rateHundredths = 0;
    qint64 m_costCents = 0;
    bool m_dateEmpty = true;
    bool m_rateEmpty = true;
    bool m_costEmpty = true;
};
