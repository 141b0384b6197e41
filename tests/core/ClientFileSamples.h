/*
 * Builds a return in which every item differs, and builds by hand the bytes its client file should
 * hold, so tests can compare the program's writer and reader against them. distinctReturn fills
 * the return. DistinctNumbers gives how its nine number items are written. expectedFileBytes lays
 * out one line per item in file order: text in double quotes, check values as integers, options as
 * #TRUE# or #FALSE#, and numbers as given. Lines are joined with CR LF, the last one included, and
 * the whole text is encoded by Cp1252::encode. The remaining helpers cut a file to its first lines
 * and write or read a file's bytes.
 */
#pragma once

// Returns and client files for the client file tests: a return whose every
// item holds its own value, and the bytes of its file built line by line in
// the file's item order, independently of the program's item table.

#include "model/Cp1252.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <initializer_list>

namespace ClientFileSamples {

// The mask with its digit places filled from n, last place last.
inline QString filledMask(Mask mask, int n)
{
    // Each '#' of the pattern takes the next digit of n, left-padded with zeros to the number of
    // '#' places; with five places and n = 42 the digits are 00042. Other pattern characters stay
    // as they are. When n has more digits than places, only its leading digits are used.
    QString text = Masks::pattern(mask);
    QString digits =
        QString::number(n).rightJustified(static_cast<int>(text.count(QLatin1Char('#'))), QLatin1Char('0'));
    for (qsizetype i = 0, d = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('#'))
            text[i] = digits[d++];
    }
    return text;
}

inline void fillSheet(GridSheet& sheet, const QString& prefix)
{
    // Rows and columns count from 1. With prefix "a", the cell at row 2, column 3 holds "a2.3".
    // The distinct prefixes below keep one sheet's cells apart from another's.
    for (int row = 1; row <= sheet.rows(); ++row) {
        for (int column = 1; column <= sheet.columns(); ++column)
            sheet.setCell(row, column, QStringLiteral("%1%2.%3").arg(prefix).arg(row).arg(column));
    }
}

// Every field, cell, clock value, letter and margin holds a value of its own;
// check values cycle through 0, 1 and 2. The exclusion cell holds the value
// every read gives it, and each PTIN is filled, so that reading the file back
// gives this return unchanged.
inline ReturnFields distinctReturn()
{
    ReturnFields f;
    // n is the field's position in FieldTable counting from 1, so neighbouring fields never share
    // a value.
    int n = 0;
    for (const FieldDef& def : FieldTable) {
        ++n;
        switch (def.kind) {
        case FieldKind::Text: f.setText(def.id, QStringLiteral("%1 %2").arg(def.name).arg(n)); break;
        case FieldKind::Masked: f.setText(def.id, filledMask(def.mask, n)); break;
        // With n % 3 the check values run 0, 1, 2 in table order; options are set on even
        // positions only.
        case FieldKind::Check: f.setCheck(def.id, n % 3); break;
        case FieldKind::Option: f.setOption(def.id, n % 2 == 0); break;
        }
    }
    // Set after the loop, these fixed PTIN values replace what the loop wrote to those two fields.
    f.setText(Field::Page2_txtPreparerPTIN, QStringLiteral("P01234567"));
    f.setText(Field::Extension_txtPreparerPTIN, QStringLiteral("P07654321"));
    // The notes hold a CR LF, a lone LF, a comma and characters beyond ASCII, so quoting, line
    // ends and the encoding all show up in the file.
    f.setText(Field::NoteGeneral_txtGeneralNotes,
              QStringLiteral("First line\r\nSecond line, with a comma\nThird: caf\u00e9 \u20ac 5"));
    for (int row = ComputationRow::Line1; row <= ComputationRow::Line17; ++row) {
        f.grdComputationOfPPT.setCell(row, ComputationColumn::A, QStringLiteral("%1,000.00").arg(row));
        f.grdComputationOfPPT.setCell(row, ComputationColumn::B, QStringLiteral("%1.50").arg(row));
    }
    // Written after the loop so this one cell holds the text a read gives it, keeping the round
    // trip exact.
    f.grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, Edition::exclusionText());
    f.grdEstimatedCost.setCell(EstimatedCostCells::Line1Row, EstimatedCostCells::AmountColumn,
                               QStringLiteral("300,000.00"));
    f.grdEstimatedCost.setCell(EstimatedCostCells::Line3Row, EstimatedCostCells::AmountColumn,
                               QStringLiteral("2,550.00"));
    fillSheet(f.schedules.sheet(Schedule::A), QStringLiteral("a"));
    fillSheet(f.schedules.sheet(Schedule::B), QStringLiteral("b"));
    fillSheet(f.schedules.sheet(Schedule::C), QStringLiteral("k"));
    fillSheet(f.schedules.sheet(Schedule::D1), QStringLiteral("d"));
    fillSheet(f.schedules.sheet(Schedule::D2), QStringLiteral("g"));
    fillSheet(f.schedules.scheduleATotals, QStringLiteral("at"));
    fillSheet(f.schedules.scheduleBTotals, QStringLiteral("bt"));
    fillSheet(f.schedules.locationAddresses, QStringLiteral("Loc "));
    f.clock.lblClockTime = QStringLiteral("12:34");
    f.clock.lblBillings = QStringLiteral("$56.78");
    // 0.0625 is written as ".0625", the first entry of DistinctNumbers.
    f.clock.accumulatedDays = 0.0625;
    // Each letter holds its text and four floats; the floats appear in the file as the next four
    // DistinctNumbers, in this order.
    f.preparerLetter = {QStringLiteral("{\\rtf1\\ansi Dear <Client Name>,\\par\r\n}"), 0.75f, 1.1f, 0.5f, 1.25f};
    // 1.0f / 3.0f is written ".33333334" and 1e-7f is written "1E-07". Leading zeros are dropped
    // and very small values take exponent form.
    f.billingLetter = {QStringLiteral("{\\rtf1\\ansi Invoice\\par\r\n}"), 0.3f, 2.0f, 1.0f / 3.0f, 1e-7f};
    return f;
}

// How the number items of distinctReturn() are written.
inline const QStringList DistinctNumbers = {
    QStringLiteral(".0625"), QStringLiteral(".75"),       QStringLiteral("1.1"),
    QStringLiteral(".5"),    QStringLiteral("1.25"),      QStringLiteral(".3"),
    QStringLiteral("2"),     QStringLiteral(".33333334"), QStringLiteral("1E-07")};

// The client file of `f`, item after item as the format lays them out;
// `numbers` are the nine number items as written.
inline QByteArray expectedFileBytes(const ReturnFields& f, const QStringList& numbers)
{
    QStringList lines;
    // Each text item goes out between double quotes, with nothing inside escaped.
    const auto text = [&](QStringView s) { lines << QLatin1Char('"') + s.toString() + QLatin1Char('"'); };
    const auto texts = [&](std::initializer_list<Field> fields) {
        for (Field x : fields)
            text(f.text(x));
    };
    const auto checks = [&](std::initializer_list<Field> fields) {
        for (Field x : fields)
            lines << QString::number(f.check(x));
    };
    const auto options = [&](std::initializer_list<Field> fields) {
        for (Field x : fields)
            lines << (f.option(x) ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
    };
    // Writes column by column, each column going down the listed rows; the row and column numbers
    // are the ones the sheet's cell() takes.
    const auto columns = [&](const GridSheet& s, std::initializer_list<int> rows, int firstColumn, int lastColumn) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            for (int r : rows)
                text(s.cell(r, c));
        }
    };
    // Also column by column: every row of column 1, then every row of column 2, and so on.
    const auto wholeSheet = [&](const GridSheet& s) {
        for (int c = 1; c <= s.columns(); ++c) {
            for (int r = 1; r <= s.rows(); ++r)
                text(s.cell(r, c));
        }
    };

    // The file opens with the edition's tag as a quoted text item.
    text(Edition::clientFileTag());
    checks({Field::Page1_chkAddressChange});
    texts({Field::Page1_mskFedEmployerIDNo, Field::Page1_mskSSN, Field::Page1_txtName,
           Field::Page1_txtPrincipalDCBusinessAddress, Field::Page1_txtBusinessAddress2, Field::Page1_txtBusinessCity,
           Field::Page1_txtBusinessState, Field::Page1_txtZipCode2, Field::Page1_txtZipCode2plus4,
           Field::Page1_txtMailingAddress, Field::Page1_txtMailingAddress2, Field::Page1_txtCity, Field::Page1_txtState,
           Field::Page1_txtZipCode1, Field::Page1_txtZipCode1plus4, Field::Page1_txtKindofBusiness,
           Field::Page1_txtNoDCLocation, Field::Page1_txtNoOfRooms});
    checks({Field::Page1_chkQHTC, Field::Page1_chkUnder50000, Field::Page1_chkBox1, Field::Page1_chkBox2,
            Field::Page1_chkBox2Yes, Field::Page1_chkBox2No, Field::Page1_chkAmendedReturn,
            Field::Page1_chkFinalReturn});
    texts({Field::Page1_TaxpayerIDNo});
    options({Field::Page1_chkFEIN, Field::Page1_chkSSN});
    texts({Field::Page2_txtTaxPayerName});
    // Rows 2 to 19 of column 2, then the same rows of column 3: 36 items in all.
    columns(f.grdComputationOfPPT, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 2, 3);
    texts({Field::Page2_txtTitle, Field::Page2_mskOwnerDate, Field::Page2_mskDayTimePhone, Field::Page2_txtFirmName,
           Field::Page2_txtAddress, Field::Page2_mskPreparerDate, Field::Page2_txtPreparerPTIN,
           Field::Page2_mskPreparerSSN, Field::Page2_mskPreparerFEIN, Field::Page2_mskDayTimePhonePreparer});
    options({Field::Page2_rdoOutSideUSYes, Field::Page2_rdoOutSideUSNo});
    wholeSheet(f.schedules.sheet(Schedule::A));
    wholeSheet(f.schedules.scheduleATotals);
    wholeSheet(f.schedules.sheet(Schedule::B));
    wholeSheet(f.schedules.scheduleBTotals);
    wholeSheet(f.schedules.sheet(Schedule::C));
    wholeSheet(f.schedules.sheet(Schedule::D1));
    wholeSheet(f.schedules.sheet(Schedule::D2));
    texts({Field::Extension_mskFedEmployerIDNo, Field::Extension_mskSSN, Field::Extension_txtName,
           Field::Extension_txtPrincipalDCBusinessAddress, Field::Extension_txtBusinessAddress2,
           Field::Extension_txtBusinessCity, Field::Extension_txtBusinessState, Field::Extension_txtZipCode2,
           Field::Extension_txtZipCode2plus4});
    checks({Field::Extension_chkAddressChange});
    // Only rows 1 and 3 of column 3 of the estimated cost grid are written.
    columns(f.grdEstimatedCost, {1, 3}, 3, 3);
    checks({Field::Extension_chkFP31, Field::Extension_chkFP32, Field::Extension_chkFP33, Field::Extension_chkFP34});
    texts({Field::Extension_txtPrintName, Field::Extension_mskOwnerDate, Field::Extension_mskDayTimePhone,
           Field::Extension_txtFirmName, Field::Extension_txtAddress});
    checks({Field::Extension_chkPowerOfAttorney});
    texts({Field::Extension_mskPreparerDate, Field::Extension_mskPreparerFEIN, Field::Extension_txtPreparerPTIN,
           Field::Extension_mskPreparerSSN, Field::Extension_mskDayTimePhonePreparer, Field::Extension_TaxpayerIDNo});
    options({Field::Extension_chkFEIN, Field::Extension_chkSSN});
    texts({Field::NoteGeneral_mskDateReturnCompleted, Field::NoteGeneral_mskDateReturnFiled,
           Field::NoteGeneral_mskDateOfExtensionRequest, Field::NoteGeneral_txtGeneralNotes});
    text(f.clock.lblClockTime);
    text(f.clock.lblBillings);
    // The nine numbers sit among the texts: one after the two clock values, then four after each
    // letter's text.
    lines << numbers[0];
    text(f.preparerLetter.text);
    // mid(1, 4) takes entries 1 to 4, the preparer letter's four floats; mid(5, 4) below takes
    // entries 5 to 8 for the billing letter.
    lines << numbers.mid(1, 4);
    text(f.billingLetter.text);
    lines << numbers.mid(5, 4);
    wholeSheet(f.schedules.locationAddresses);
    // join leaves no line end after the last item, so one is appended before encoding.
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The first `count` lines of a file whose items are one per line.
inline QByteArray firstLines(const QByteArray& bytes, int count)
{
    // Each pass finds the next CR LF at or after end and steps past it. For "a\r\nb\r\nc" and a
    // count of 2, end goes to 3 and then to 6, giving "a\r\nb\r\n". The bytes must hold at least
    // count CR LFs.
    qsizetype end = 0;
    for (int i = 0; i < count; ++i)
        end = bytes.indexOf("\r\n", end) + 2;
    return bytes.left(end);
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ClientFileSamples
