#pragma once

#include "model/ScheduleTables.h"

#include <QString>

#include <optional>

// A cell of a client's spreadsheet read as a preparer means it, for one
// column of a schedule: dates such as 7/1/2014, 2014-07-01, 07/2014, Jul-14
// or 07-2014, amounts such as $1,234.56 or (1,234.56), a category written
// 2.0, a rate written 20% or 0.2. The result is the text the cell holds, by
// the same rule as a typed entry, or why the cell cannot hold it.
struct SpreadsheetCell {
    std::optional<QString> text;
    QString problem;

    static SpreadsheetCell read(Schedule s, int column, const QString& pasted);
};
