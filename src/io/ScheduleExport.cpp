/*
 * Builds a CSV text for each location and schedule that has entries. files() walks the rows
 * through fileCell and adds a Total line from the location's computed sums. write() then saves the
 * finished texts one by one into a folder, stopping at the first failure.
 */
#include "io/ScheduleExport.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleLayout.h"
#include "io/ScheduleImport.h"
#include "io/WholeSaveFile.h"
#include "model/DelimitedText.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ScheduleExport {

namespace {

// A cell as the file holds it: numbers without separators, any other text
// guarded against being read as a formula.
QString fileCell(Schedule s, int column, QStringView text)
{
    // An empty cell stays empty and gets no formula guard.
    if (text.isEmpty())
        return {};
    const CellFormat format = ScheduleLayout::format(s, column);
    // A number cell is parsed at its column's decimal places, rounding halves to even, and written
    // again by formatScaled. For example, with 2 places "1.005" becomes "1.00".
    if (format.kind == CellFormat::Kind::Number) {
        // A text an older file left in a number cell is written as it is.
        const std::optional<qint64> value = Money::wholeScaled(text, format.places, Money::Rounding::HalfEven);
        if (value)
            return Money::formatScaled(*value, format.places, false);
    }
    return DelimitedText::formulaGuarded(text.toString());
}

QString amount(QStringView total)
{
    // The total's text read as cents and written with two places.
    return Money::formatScaled(Money::cents(total), 2, false);
}

} // namespace

QStringList headings(Schedule s)
{
    // "Row" comes first, so each schedule column's heading sits at the index of its column number.
    QStringList names{QStringLiteral("Row")};
    for (int column = 1; column <= shapeOf(s).columns; ++column)
        names << ScheduleImport::columnName(s, column);
    return names;
}

QString clientName(const QString& clientFilePath)
{
    // completeBaseName drops only the last suffix: "ACME.D16" gives "ACME", and "my.client.D16"
    // gives "my.client".
    const QString base = QFileInfo(clientFilePath).completeBaseName();
    return base.isEmpty() ? QStringLiteral("schedules") : base;
}

std::vector<File> files(const ReturnFields& fields, const QString& client)
{
    std::vector<File> out;
    const QString lineEnd = QStringLiteral("\r\n");
    for (int location = 1; location <= LocationCount; ++location) {
        const ConstLocationSchedules schedules(fields.schedules, location);
        for (const Schedule s : AllSchedules) {
            const ScheduleShape shape = shapeOf(s);
            QString text = DelimitedText::csvLine(headings(s)) + lineEnd;
            bool any = false;
            for (int row = 1; row <= shape.rowsPerLocation; ++row) {
                QStringList cells{QString::number(row)};
                bool filled = false;
                for (int column = 1; column <= shape.columns; ++column) {
                    const QStringView cell = schedules.cell(s, row, column);
                    // A row counts only if some cell holds more than spaces; the cells themselves
                    // are written untrimmed.
                    filled = filled || !cell.trimmed().isEmpty();
                    cells << fileCell(s, column, cell);
                }
                // Empty rows are left out, but kept rows carry their own number, so gaps in the
                // schedule show.
                if (!filled)
                    continue;
                any = true;
                text += DelimitedText::csvLine(cells) + lineEnd;
            }
            // A schedule with no entries at this location gives no file.
            if (!any)
                continue;
            // One cell per column plus the label cell, so total[5] is column 5 and total[7] is
            // column 7; the other cells stay empty.
            QStringList total(shape.columns + 1);
            total[0] = QStringLiteral("Total");
            if (s == Schedule::A) {
                total[5] = amount(schedules.totalOriginalCost());
                total[7] = amount(schedules.totalRemainingCost());
            } else if (s == Schedule::B) {
                total[3] = amount(schedules.scheduleBTotal());
            }
            if (s == Schedule::A || s == Schedule::B)
                text += DelimitedText::csvLine(total) + lineEnd;
            // For example, client "ACME", location 2 and Schedule A give
            // "ACME-location-2-schedule-A.csv".
            const QString name =
                QStringLiteral("%1-location-%2-schedule-%3.csv").arg(client).arg(location).arg(scheduleLetter(s));
            out.push_back({s, location, name, text});
        }
    }
    return out;
}

Written write(const std::vector<File>& files, const QString& folder)
{
    Written written;
    const QDir dir(folder);
    // Stops at the first failure: earlier files stay written and are listed in paths, and later
    // ones are not tried.
    for (const File& f : files) {
        const QString path = dir.filePath(f.name);
        if (std::optional<QString> error = writeExportFile(path, DelimitedText::utf8WithByteOrderMark(f.text))) {
            written.error = *error;
            return written;
        }
        written.paths << path;
    }
    return written;
}

} // namespace ScheduleExport
