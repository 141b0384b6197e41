#pragma once

#include "engine/SchedulePaste.h"
#include "model/DelimitedTextNumbers.h"

#include <QList>
#include <QString>
#include <QStringList>

// Schedule rows read from a client's CSV or tab-separated file: the file's
// columns mapped to a schedule's columns, guessed from a header row that
// names them, then entered as a paste is.
namespace ScheduleImport {

struct Table {
    QList<QStringList> rows;
    QString error; // not empty when the file could not be read
    // The file looks like UTF-16 without a byte-order mark, but its byte
    // order cannot be told: no rows were read.
    bool encodingUnknown = false;
    // True when the file's amounts were written with decimal commas
    // ("1.234,50") and have been turned into the program's "1234.50".
    bool decimalComma = false;
    // The lines (from 1) of a UTF-8 file read as Windows-1252.
    QList<int> windows1252Lines{};
    // Columns whose numbers read two ways ("1.500": 1,500 or 1.50) with
    // nothing in the file to settle which: left as written until the
    // preparer answers.
    QList<DelimitedTextNumbers::Question> questions{};
};

// Reads the file: UTF-16 or UTF-8 with or without a byte-order mark, or
// Windows-1252 (line by line where a file mixes it with UTF-8); the
// separator is a tab, a semicolon or a comma, as its first lines show. A
// column whose numbers are written with a decimal comma has them turned into
// the program's form; a column whose numbers read both ways takes the
// notation the rest of the file shows, else it is a question.
Table readFile(const QString& path);

// The file's rows with the column of each question read as its answer (in
// the order of the questions) says.
QList<QStringList> answeredRows(const Table& table, const QList<DelimitedTextNumbers::Notation>& answers);

// The columns of the schedule a file can fill (not those the program
// computes), and the name a file or the export gives each.
QList<int> importableColumns(Schedule s);
QString columnName(Schedule s, int column);

// True when the row names columns rather than holding a schedule row: one of
// its cells names a schedule column and none is a number.
bool isHeaderRow(Schedule s, const QStringList& row);

// For each schedule column 1 to its last, the file's column (from 0) that
// fills it, or -1. With a header row, each column takes the first file
// column whose name names it; without one, the file's columns fill the
// importable columns in order.
QList<int> guessMapping(Schedule s, const QStringList& firstRow, bool header);

// The row after the location's last row with an entry (1 when none; the
// last row when the schedule is full): where new rows go.
int rowAfterEntries(const ScheduleTables& tables, Schedule s, int location);

// The file's rows (the header left out) as a block for the schedule's
// columns from column 1; a column mapped to nothing is left as it is.
// Empty lines and total lines (a cell reading "Total", "Totals", "Grand
// total" or "Subtotal") are left out.
CellBlock block(const QList<QStringList>& rows, bool header, const QList<int>& mapping);

} // namespace ScheduleImport
