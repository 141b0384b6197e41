#pragma once

#include "model/ComputationGrid.h"
#include "model/FieldTable.h"
#include "model/GridSheet.h"
#include "model/ScheduleTables.h"

#include <QString>
#include <algorithm>
#include <array>

// Time and billing as the return keeps it; times are fractions of a day.
struct ClockValues {
    QString lblClockTime = QStringLiteral("00:00");
    QString lblBillings = QStringLiteral("$0.00");
    double accumulatedDays = 0.0;
    double runningDays = 0.0;

    // What the client file stores: the larger of the two totals.
    double elapsedDays() const { return std::max(runningDays, accumulatedDays); }
    bool operator==(const ClockValues&) const = default;
};

// One client letter: rich-text source and its margins in inches.
struct LetterValues {
    QString text;
    float leftMargin = 0.0f;
    float rightMargin = 0.0f;
    float topMargin = 0.0f;
    float bottomMargin = 0.0f;
    bool operator==(const LetterValues&) const = default;
};

// Cells of the extension worksheet that the return stores.
namespace EstimatedCostCells {
inline constexpr int Line1Row = 1;
inline constexpr int Line3Row = 3;
inline constexpr int AmountColumn = 3;
} // namespace EstimatedCostCells

// Every stored field of one client's return: the two pages, the schedules of
// ten locations, the extension, the notes, time and billing, and the letters.
// A plain value: readers fill a copy and hand it over whole.
class ReturnFields {
public:
    ReturnFields();

    const QString& text(Field f) const;
    void setText(Field f, const QString& value);
    int check(Field f) const;
    void setCheck(Field f, int value);
    bool option(Field f) const;
    void setOption(Field f, bool value);

    // Every field, sheet, clock value and letter back to the empty return's
    // defaults.
    void resetToDefaults();

    GridSheet grdComputationOfPPT{19, 3};
    GridSheet grdEstimatedCost{3, 3};
    ScheduleTables schedules;
    ClockValues clock;
    LetterValues preparerLetter;
    LetterValues billingLetter;

    bool operator==(const ReturnFields&) const = default;

private:
    std::array<QString, FieldCount> m_texts;
    std::array<int, FieldCount> m_numbers{};
};

// Location 1's first address line in an empty return.
QString defaultFirstLocationAddress();
