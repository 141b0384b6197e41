#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How the numbers of a spreadsheet's columns are written: with a decimal
// point ("1,234.50") or with a decimal comma ("1.234,50"). A number such as
// "1.500" or "1,500" reads both ways (1,500 or 1.50); its column is settled
// by its other numbers, then by the numbers of the other columns. When
// nothing settles it, "1,500" is 1,500, the way the program writes it, and
// about "1.500" the preparer is asked.
namespace DelimitedTextNumbers {

enum class Notation { DecimalPoint, DecimalComma };

// A column whose numbers all read both ways, with nothing in the rows to
// settle which is meant.
struct Question {
    int column = 0;     // from 0
    QStringList values; // its first two numbers that read both ways, as written
    // The notation in which the first of them is a whole number of thousands.
    Notation thousands = Notation::DecimalComma;

    // The notation in which the first of them has decimals.
    Notation decimals() const
    {
        return thousands == Notation::DecimalComma ? Notation::DecimalPoint : Notation::DecimalComma;
    }
};

struct Reading {
    // By column; a column with a question reads with a decimal point until
    // it is answered.
    QList<Notation> columns;
    QList<Question> questions;

    bool anyDecimalComma() const { return columns.contains(Notation::DecimalComma); }
};

// The notation of each column of the rows. A comma in a comma-separated file
// is never a decimal comma ("1,500" there is 1,500); a column with numbers of
// both notations reads with a decimal point, as the program writes them.
Reading read(const QList<QStringList>& rows, QChar separator);

// Puts the numbers of the column, written in the notation, in the program's
// form: with a decimal comma "1.234,50" becomes "1234.50", whatever stands
// around a number (a currency sign, a percent) kept; the program reads
// numbers with a decimal point as they are. Other cells are left alone.
void readAs(QList<QStringList>& rows, int column, Notation notation);

// The number as the notation reads it, with thousands separators and two
// decimals ("1.500" with a decimal comma: "1,500.00").
QString shownAs(const QString& value, Notation notation);

} // namespace DelimitedTextNumbers
