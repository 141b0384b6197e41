#include "engine/ExtensionWorksheet.h"

#include "engine/CellFormat.h"
#include "engine/TaxComputation.h"
#include "model/Edition.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <array>

namespace ExtensionWorksheet {

namespace {

constexpr CellFormat Line1Format = CellFormat::wholeDollars(999'999'999);

} // namespace

bool onLine1Edited(ReturnFields& fields, const QString& typed)
{
    using namespace EstimatedCostCells;
    const std::optional<QString> text = Line1Format.accept(typed);
    if (!text)
        return false;
    GridSheet& grid = fields.grdEstimatedCost;
    grid.setCell(Line1Row, AmountColumn, *text);
    grid.setCell(Line3Row, AmountColumn, Money::formatWholeDollars(balanceDue(Money::wholeDollars(*text))));
    return true;
}

qint64 balanceDue(qint64 line1Dollars)
{
    return TaxComputation::taxOn(line1Dollars);
}

QString fixedText(int row, int column)
{
    if (column == 1)
        return QString::number(row) + QLatin1Char('.');
    if (column == 3 && row == 2)
        return Edition::extensionRateText();
    return {};
}

double columnWidth(int column)
{
    static constexpr std::array<double, Columns> widths = {3.5, 1.12, 10.25};
    // Columns count from 1, so column 1 reads widths[0]; the column must be 1 to 3.
    return widths[static_cast<size_t>(column - 1)];
}

} // namespace ExtensionWorksheet
