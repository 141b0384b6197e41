/*
 * Drives schedule import and export end to end through files in a temporary folder. Bytes are
 * written to disk, ScheduleImport::readFile decodes and splits them into a Table, the header check
 * and column mapping decide where each file column goes, and SchedulePaste::paste enters the block
 * into the ReturnFields that TaxEngine computes. The export test runs the other way: it writes
 * ScheduleExport files and reads them back to compare them cell by cell. Table-driven cases pin
 * down encoding and separator detection, decimal-comma handling and the questions raised for
 * numbers that read two ways, with ScriptedInteraction supplying any answers a paste needs.
 */
#include "engine/LocationSchedules.h"
#include "engine/SchedulePaste.h"
#include "engine/TaxEngine.h"
#include "io/ScheduleExport.h"
#include "io/ScheduleImport.h"
#include "model/DelimitedText.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

class ScheduleCsvTest : public testing::Test {
protected:
    // Every call writes the same rows.csv, and WriteOnly truncates it. A test that reads several
    // files must therefore read each one before writing the next.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Works as an import does: the first row decides whether there is a header, the same row
    // drives the column mapping, and the block lands at row 1, column 1 of the location. The
    // predicate lets every column through except Schedule A's columns 6 and above, which the
    // engine computes.
    void import(Schedule s, int location, const ScheduleImport::Table& table)
    {
        // rows.value(0) yields an empty row when the table has none, so an empty table does not
        // index out of range.
        const bool header = ScheduleImport::isHeaderRow(s, table.rows.value(0));
        const QList<int> mapping = ScheduleImport::guessMapping(s, table.rows.value(0), header);
        SchedulePaste::paste(engine, s, location, 1, 1, ScheduleImport::block(table.rows, header, mapping),
                             [s](int c) { return !(s == Schedule::A && c >= 6); });
    }
    QString cell(Schedule s, int location, int row, int column) const
    {
        return ConstLocationSchedules(fields.schedules, location).cell(s, row, column).toString();
    }

    QTemporaryDir dir;
    ReturnFields fields;
    ScriptedInteraction ui;
    // Members initialise in declaration order, and engine is built from fields and ui, so it stays
    // declared after both.
    TaxEngine engine{fields, ui};
};

} // namespace

TEST_F(ScheduleCsvTest, HeaderInAnotherOrderIsMappedByItsNames)
{
    // The file starts with the UTF-8 byte order mark. It has a quoted amount holding a comma, a
    // blank line, and a quoted description with a comma.
    const ScheduleImport::Table table =
        ScheduleImport::readFile(writeFile("\xEF\xBB\xBF"
                                           "Asset no.,Cost,Description,Placed in service,Class,Rate,Location\r\n"
                                           "A-17,\"$10,000.00\",Truck,7/1/2014,2,20%,Main St\r\n"
                                           "\r\n"
                                           "A-18,1200,\"Desk, oak\",Jun-15,1,0.1,Main St\r\n"));
    ASSERT_TRUE(table.error.isEmpty());
    const QStringList header = table.rows[0];
    ASSERT_TRUE(ScheduleImport::isHeaderRow(Schedule::A, header));
    EXPECT_FALSE(ScheduleImport::isHeaderRow(Schedule::A, table.rows[1]));
    // The mapping has one entry per schedule column, giving the file column that feeds it or -1.
    // Column 1 takes file column 4 (Class), 2 takes Description, 3 takes Placed in service, 4
    // takes Rate and 5 takes Cost. The computed columns 6 and 7 take nothing, and Asset no. and
    // Location go unused.
    EXPECT_EQ(ScheduleImport::guessMapping(Schedule::A, header, true), (QList<int>{4, 2, 3, 5, 1, -1, -1}));

    import(Schedule::A, 1, table);
    // Column 1 holds the Class value 2. Column 7 shows 8,000.00, the 10,000.00 cost less 20% of
    // it.
    EXPECT_EQ(cell(Schedule::A, 1, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(Schedule::A, 1, 1, 7), QStringLiteral("8,000.00"));
    EXPECT_EQ(cell(Schedule::A, 1, 2, 2), QStringLiteral("Desk, oak"));
    EXPECT_EQ(cell(Schedule::A, 1, 2, 7), QStringLiteral("1,190.00"));
    // The blank line in the file enters no row, so the two data rows fill rows 1 and 2 and row 3
    // stays empty.
    EXPECT_EQ(cell(Schedule::A, 1, 3, 2), QString());
}

TEST_F(ScheduleCsvTest, FilesReadInTheirEncodingAndSeparator)
{
    // Windows-1252, semicolons; tabs with UTF-8 and no mark; no header row.
    ScheduleImport::Table table = ScheduleImport::readFile(writeFile("Caf\xE9 table;07-2014;10;500\r\n"));
    // Without a byte order mark, bytes that are not valid UTF-8 are read as Windows-1252, and the
    // semicolons become the separator.
    EXPECT_EQ(table.rows, (QList<QStringList>{{QStringLiteral("Caf\u00e9 table"), QStringLiteral("07-2014"),
                                               QStringLiteral("10"), QStringLiteral("500")}}));
    // This write replaces rows.csv. A tab separates the fields, and valid UTF-8 is taken as such.
    table = ScheduleImport::readFile(writeFile("2\tCaf\xC3\xA9 table\t07-2014\t10\t500\n"));
    ASSERT_EQ(table.rows.size(), 1);
    EXPECT_EQ(table.rows[0][1], QStringLiteral("Caf\u00e9 table"));
    // A first cell of 2 is not a heading, so the row is data and its columns are taken in file
    // order.
    EXPECT_FALSE(ScheduleImport::isHeaderRow(Schedule::A, table.rows[0]));
    import(Schedule::A, 3, table);
    // 450.00 is the 500 cost less 10% of it, just as the truck above keeps 8,000.00 of 10,000.00
    // at 20%.
    EXPECT_EQ(cell(Schedule::A, 3, 1, 7), QStringLiteral("450.00"));

    // A path that does not exist yields a Table with a non-empty error.
    EXPECT_FALSE(ScheduleImport::readFile(dir.filePath(QStringLiteral("missing.csv"))).error.isEmpty());
}

TEST_F(ScheduleCsvTest, ExportReadBackMatchesTheRowsAndTotals)
{
    // Schedule A gets rows 1, 2 and 4: the empty clipboard line leaves row 3 blank, and the
    // predicate limits the paste to columns 1 to 5. The second row's description is formula-like
    // text with double quotes.
    SchedulePaste::paste(engine, Schedule::A, 1, 1, 1,
                         *SchedulePaste::fromClipboard(QStringLiteral("2\tTruck\t07-2014\t20\t10000\n"
                                                                      "1\t=HYPERLINK(\"x\")\t06-2015\t10\t1200.50\n"
                                                                      "\n"
                                                                      "3\tSafe, grey\t01-2005\t12\t1000\n"),
                                                       ui),
                         [](int c) { return c <= 5; });
    // Schedule B is pasted at row 4 of location 2, with an empty second column in its first row.
    SchedulePaste::paste(engine, Schedule::B, 2, 4, 1,
                         *SchedulePaste::fromClipboard(QStringLiteral("Paper\t\t100.60\nToner\tCount\t200.70\n"), ui),
                         [](int) { return true; });
    // One File comes back per location and schedule holding data, named from the prefix, the
    // location and the schedule letter.
    const std::vector<ScheduleExport::File> files = ScheduleExport::files(fields, QStringLiteral("ACME"));
    ASSERT_EQ(files.size(), 2u);
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ScheduleExport::Written written = ScheduleExport::write(files, folder);
    ASSERT_TRUE(written.error.isEmpty()) << written.error.toStdString();
    EXPECT_EQ(written.paths, (QStringList{folder + QStringLiteral("/ACME-location-1-schedule-A.csv"),
                                          folder + QStringLiteral("/ACME-location-2-schedule-B.csv")}));

    const ScheduleImport::Table a = ScheduleImport::readFile(written.paths[0]);
    ASSERT_EQ(a.rows.size(), 5); // headings, three rows, the total
    EXPECT_EQ(a.rows[0], ScheduleExport::headings(Schedule::A));
    // Exported lines are numbered by their schedule row, so the blank row 3 is absent and the
    // third data line is row 4.
    const int rows[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const QStringList& line = a.rows[i + 1];
        // Eight fields: the row number, then columns 1 to 7.
        ASSERT_EQ(line.size(), 8);
        EXPECT_EQ(line[0].toInt(), rows[i]);
        for (int column = 1; column <= 7; ++column) {
            const QString& stored = cell(Schedule::A, 1, rows[i], column);
            // Amounts are compared in cents because the export writes them without thousands
            // separators (12200.50) while cells hold 12,200.50. Text columns are compared after
            // removing the guard the export adds to formula-like text.
            if (column >= 4)
                EXPECT_EQ(Money::cents(line[column]), Money::cents(stored)) << line.join(u',').toStdString();
            else
                EXPECT_EQ(DelimitedText::withoutFormulaGuard(line[column]), stored);
        }
    }
    // At paste the stored description had its double quotes turned into single ones. The export
    // then prefixes it with an apostrophe, which withoutFormulaGuard removes.
    EXPECT_EQ(a.rows[2][2], QStringLiteral("'=HYPERLINK('x')"));
    // In the total line, 12200.50 is 10000 + 1200.50 + 1000 from column 5, and 9440.50 is the sum
    // of column 7.
    EXPECT_EQ(a.rows[4],
              (QStringList{
                  QStringLiteral("Total"), {}, {}, {}, {}, QStringLiteral("12200.50"), {}, QStringLiteral("9440.50")}));
    EXPECT_EQ(ConstLocationSchedules(fields.schedules, 1).totalOriginalCost(), QStringLiteral("12,200.50"));

    const ScheduleImport::Table b = ScheduleImport::readFile(written.paths[1]);
    ASSERT_EQ(b.rows.size(), 4);
    // Row 4 of Schedule B is exported with its row number and an empty second field.
    EXPECT_EQ(b.rows[1], (QStringList{QStringLiteral("4"), QStringLiteral("Paper"), {}, QStringLiteral("100.60")}));
    EXPECT_EQ(b.rows[3], (QStringList{QStringLiteral("Total"), {}, {}, QStringLiteral("301.00")}));

    // A text an older file left in an amount cell is written as it is.
    LocationSchedules(fields.schedules, 3).setCell(Schedule::C, 1, 3, QStringLiteral("about 500"));
    const std::vector<ScheduleExport::File> withC = ScheduleExport::files(fields, QStringLiteral("ACME"));
    ASSERT_EQ(withC.size(), 3u);
    // The third file, for location 3, comes after the other two.
    EXPECT_EQ(withC[2].name, QStringLiteral("ACME-location-3-schedule-C.csv"));
    // The line shows row 1 with the text in the fourth field, which is column 3.
    EXPECT_TRUE(withC[2].text.contains(QStringLiteral("\r\n1,,,about 500,,,,\r\n")));

    // Read back into another location, the export gives the same rows.
    import(Schedule::A, 5, a);
    // Only row 2 is compared. The imported data lines fill rows in order, so the line exported as
    // row 4 lands at row 3 of location 5.
    for (int column = 1; column <= 7; ++column)
        EXPECT_EQ(cell(Schedule::A, 5, 2, column), cell(Schedule::A, 1, 2, column));
}

namespace {

// Encodes text in the given UTF-16 byte order, with a leading byte order mark only when asked.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    QStringEncoder encoder(encoding,
                           byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

} // namespace

TEST_F(ScheduleCsvTest, SpreadsheetFilesReadAsTheSpreadsheetShowsThem)
{
    // One tab-separated text with non-Latin letters, encoded four ways below; every encoding must
    // read back to the same rows.
    const QString unicodeText = QStringLiteral("Description\tCost\r\nCaf\u00e9 \u0414\t1200.50\r\n");
    const QList<QStringList> unicodeRows{{QStringLiteral("Description"), QStringLiteral("Cost")},
                                         {QStringLiteral("Caf\u00e9 \u0414"), QStringLiteral("1200.50")}};
    const struct {
        const char* what;
        QByteArray bytes;
        QList<QStringList> rows;
        bool decimalComma = false;
        QList<int> windows1252Lines = {};
    } cases[] = {
        {"UTF-16LE with a mark", utf16(unicodeText, QStringConverter::Utf16LE, true), unicodeRows},
        {"UTF-16BE with a mark", utf16(unicodeText, QStringConverter::Utf16BE, true), unicodeRows},
        {"UTF-16LE without a mark", utf16(unicodeText, QStringConverter::Utf16LE, false), unicodeRows},
        {"UTF-16BE without a mark", utf16(unicodeText, QStringConverter::Utf16BE, false), unicodeRows},
        {"semicolons and commas tie",
         "Tisch;1200,50;300,25\r\n",
         {{QStringLiteral("Tisch"), QStringLiteral("1200.50"), QStringLiteral("300.25")}},
         true},
        {"commas in quotes do not count",
         "\"Desk, oak\";100\n\"Chair, red\";50\n",
         {{QStringLiteral("Desk, oak"), QStringLiteral("100")}, {QStringLiteral("Chair, red"), QStringLiteral("50")}}},
        {"semicolons in quotes do not count",
         "\"a;b\",\"c;d\",e\n1,2,3\n",
         {{QStringLiteral("a;b"), QStringLiteral("c;d"), QStringLiteral("e")},
          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}},
        {"CR line ends, the first line decides",
         "Desk,1200\rLamp; brass; old; red,30\r",
         {{QStringLiteral("Desk"), QStringLiteral("1200")},
          {QStringLiteral("Lamp; brass; old; red"), QStringLiteral("30")}}},
        {"UTF-8 with one Windows-1252 line",
         "Caf\xC3\xA9;10\nM\xFCller;20\n\xE2\x82\xAC;30\n",
         {{QStringLiteral("Caf\u00e9"), QStringLiteral("10")},
          {QStringLiteral("M\u00fcller"), QStringLiteral("20")},
          {QStringLiteral("\u20ac"), QStringLiteral("30")}},
         false,
         {2}},
        {"decimal commas; dates and texts kept",
         "Beschreibung;Kosten;Datum;Satz\r\nTisch;1.234,50;07.2014;20\r\nStuhl;99;01.07.2015;12,5 %\r\n",
         {{QStringLiteral("Beschreibung"), QStringLiteral("Kosten"), QStringLiteral("Datum"), QStringLiteral("Satz")},
          {QStringLiteral("Tisch"), QStringLiteral("1234.50"), QStringLiteral("07.2014"), QStringLiteral("20")},
          {QStringLiteral("Stuhl"), QStringLiteral("99"), QStringLiteral("01.07.2015"), QStringLiteral("12.5 %")}},
         true},
        {"decimal points in a semicolon file",
         "Desk;1,234.50\nLamp;1,234\n",
         {{QStringLiteral("Desk"), QStringLiteral("1,234.50")}, {QStringLiteral("Lamp"), QStringLiteral("1,234")}}},
        {"a comma in a comma file separates",
         "Desk,1200,50\n",
         {{QStringLiteral("Desk"), QStringLiteral("1200"), QStringLiteral("50")}}},
    };
    // All cases go through the one rows.csv, and each check carries the case name on failure.
    for (const auto& c : cases) {
        const ScheduleImport::Table table = ScheduleImport::readFile(writeFile(c.bytes));
        EXPECT_TRUE(table.error.isEmpty()) << c.what;
        EXPECT_EQ(table.rows, c.rows) << c.what;
        EXPECT_EQ(table.decimalComma, c.decimalComma) << c.what;
        EXPECT_EQ(table.windows1252Lines, c.windows1252Lines) << c.what;
    }

    // The amounts of a semicolon file from a European spreadsheet enter as meant.
    import(Schedule::B, 1,
           ScheduleImport::readFile(writeFile("Supplies;Basis;Value\r\nPaper;;1.234,50\r\nToner;;99,95\r\n")));
    // Through the header mapping, 1.234,50 enters column 3 (Value) as 1,234.50, and 99,95 enters
    // it as 99.95.
    EXPECT_EQ(cell(Schedule::B, 1, 1, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(cell(Schedule::B, 1, 2, 3), QStringLiteral("99.95"));
}

TEST_F(ScheduleCsvTest, NumbersThatReadTwoWaysAreSettledOrAsked)
{
    using DelimitedTextNumbers::Notation;
    // Worked readings: 1.500 and 12.000 alone could be thousands or decimals, so they are asked
    // about, while 500 has no dot and is left out of the question. A 1.234,50 in the same column,
    // or a 1,5 or 1.234.567 elsewhere, settles the file as decimal-comma and the dots are dropped;
    // a 2.5 elsewhere settles a decimal point. Dates such as 07.2014 settle nothing, a 7,5 makes
    // 1,500 read as 1.500, and commas in a comma file stay thousands separators.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList costs;   // the second column as read
        QStringList asked{}; // the values a question about it shows; none when settled
    } cases[] = {
        {"whole amounts with dots between thousands",
         "Regal;1.500\r\nMaschine;12.000\r\n",
         {QStringLiteral("1.500"), QStringLiteral("12.000")},
         {QStringLiteral("1.500"), QStringLiteral("12.000")}},
        {"a plain number settles nothing",
         "Regal;500\r\nSchrank;1.500\r\n",
         {QStringLiteral("500"), QStringLiteral("1.500")},
         {QStringLiteral("1.500")}},
        {"the column settles a decimal comma",
         "Regal;1.500\r\nMaschine;12.000\r\nTisch;1.234,50\r\n",
         {QStringLiteral("1500"), QStringLiteral("12000"), QStringLiteral("1234.50")}},
        {"another column settles a decimal comma",
         "Regal;1.500;1,5\r\nMaschine;12.000;2\r\n",
         {QStringLiteral("1500"), QStringLiteral("12000")}},
        {"another column settles a decimal point",
         "Shelf;1.500;2.5\r\nMachine;12.000;2\r\n",
         {QStringLiteral("1.500"), QStringLiteral("12.000")}},
        {"thousands dots elsewhere settle a decimal comma", "Regal;1.500;1.234.567\r\n", {QStringLiteral("1500")}},
        {"dates settle nothing",
         "Regal;1.500;07.2014\r\nMaschine;12.000;01.07.2015\r\n",
         {QStringLiteral("1.500"), QStringLiteral("12.000")},
         {QStringLiteral("1.500"), QStringLiteral("12.000")}},
        {"three decimals in a decimal-comma file",
         "Regal;1,500;7,5\r\nStuhl;2,250;12\r\n",
         {QStringLiteral("1.500"), QStringLiteral("2.250")}},
        {"commas between thousands, nothing to settle",
         "Shelf;1,500\r\nMachine;12,000\r\n",
         {QStringLiteral("1,500"), QStringLiteral("12,000")}},
        {"a comma in a comma file is never decimal",
         "Shelf,\"1,500\"\nMachine,\"12,000\"\n",
         {QStringLiteral("1,500"), QStringLiteral("12,000")}},
        {"dots in a comma file",
         "Shelf,1.500\nMachine,12.000\n",
         {QStringLiteral("1.500"), QStringLiteral("12.000")},
         {QStringLiteral("1.500"), QStringLiteral("12.000")}},
    };
    for (const auto& c : cases) {
        const ScheduleImport::Table table = ScheduleImport::readFile(writeFile(c.bytes));
        QStringList costs;
        for (const QStringList& row : table.rows)
            costs << row.value(1);
        EXPECT_EQ(costs, c.costs) << c.what;
        if (c.asked.isEmpty()) {
            EXPECT_TRUE(table.questions.isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(table.questions.size(), 1) << c.what;
        // The column index is 0-based, so 1 is the second column.
        EXPECT_EQ(table.questions[0].column, 1) << c.what;
        EXPECT_EQ(table.questions[0].values, c.asked) << c.what;
        // thousands names the notation in which the dots separate thousands, which is the
        // decimal-comma notation.
        EXPECT_EQ(table.questions[0].thousands, Notation::DecimalComma) << c.what;
    }

    // Each answer enters the amounts it names, and the question shows both.
    const ScheduleImport::Table table =
        ScheduleImport::readFile(writeFile("Supplies;Basis;Value\r\nRegal;;1.500\r\nMaschine;;12.000\r\n"));
    ASSERT_EQ(table.questions.size(), 1);
    const DelimitedTextNumbers::Question& question = table.questions[0];
    // readingOf formats the question's values under a notation: as thousands they read 1,500.00
    // and 12,000.00, and under decimals() they read 1.50 and 12.00.
    EXPECT_EQ(SchedulePaste::readingOf(question, question.thousands), QStringLiteral("1,500.00 and 12,000.00"));
    EXPECT_EQ(SchedulePaste::readingOf(question, question.decimals()), QStringLiteral("1.50 and 12.00"));
    const QList<int> mapping = ScheduleImport::guessMapping(Schedule::B, table.rows[0], true);
    // The same table is pasted twice, answered one way into location 1 and the other way into
    // location 2. answeredRows applies the answer before block builds the pasted cells.
    for (const auto& [location, answer] : {std::pair{1, question.thousands}, std::pair{2, question.decimals()}})
        SchedulePaste::paste(engine, Schedule::B, location, 1, 1,
                             ScheduleImport::block(ScheduleImport::answeredRows(table, {answer}), true, mapping),
                             [](int) { return true; });
    EXPECT_EQ(cell(Schedule::B, 1, 1, 3), QStringLiteral("1,500.00"));
    EXPECT_EQ(cell(Schedule::B, 1, 2, 3), QStringLiteral("12,000.00"));
    EXPECT_EQ(cell(Schedule::B, 2, 1, 3), QStringLiteral("1.50"));
    EXPECT_EQ(cell(Schedule::B, 2, 2, 3), QStringLiteral("12.00"));
}

TEST_F(ScheduleCsvTest, PastedNumbersThatReadTwoWaysAreAskedAbout)
{
    const QString twoWays = QStringLiteral("Regal\t1.500\nMaschine\t12.000\n");
    // ScriptedInteraction returns queued answers in order. Yes takes the dots as thousands, so
    // 12.000 becomes 12000.
    ui.queueAnswer(Interaction::Answer::Yes);
    EXPECT_EQ(SchedulePaste::fromClipboard(twoWays, ui)->at(1).at(1), QStringLiteral("12000"));
    ASSERT_EQ(ui.shown().size(), 1u);
    const QString asked = ui.shown()[0].question.text;
    // The question names the column 1-based and shows both readings.
    EXPECT_TRUE(asked.contains(QStringLiteral("Column 2"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("1.500 and 12.000"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Yes: they are 1,500.00 and 12,000.00"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("No: they are 1.50 and 12.00"))) << asked.toStdString();

    ui.queueAnswer(Interaction::Answer::No);
    // No keeps the dots as decimal points, leaving 12.000 as pasted.
    EXPECT_EQ(SchedulePaste::fromClipboard(twoWays, ui)->at(1).at(1), QStringLiteral("12.000"));
    ui.queueAnswer(Interaction::Answer::Cancel);
    // Cancel drops the whole paste, so no block is returned.
    EXPECT_FALSE(SchedulePaste::fromClipboard(twoWays, ui).has_value());

    // Settled by the block itself: no question (one would fail the test).
    const std::optional<CellBlock> settled =
        SchedulePaste::fromClipboard(QStringLiteral("Regal\t1.500\nTisch\t1.234,50\n"), ui);
    EXPECT_EQ(settled->at(0).at(1), QStringLiteral("1500"));
    EXPECT_EQ(settled->at(1).at(1), QStringLiteral("1234.50"));
    // Three questions were shown, one for each answer above; the settled block added none.
    EXPECT_EQ(ui.shown().size(), 3u);
}

TEST_F(ScheduleCsvTest, Utf16WithoutAMarkIsToldByItsLineBreaksAndSeparators)
{
    // In UTF-16 each line break and separator has a zero byte on one side of its unit, which
    // reveals the byte order of these texts.
    const QString cyrillic = QStringLiteral("\u041e\u043f\u0438\u0441\u0430\u043d\u0438\u0435;\u0426\u0435\u043d\u0430"
                                            "\r\n\u0421\u0442\u043e\u043b;1200\r\n");
    const QString japanese = QStringLiteral("\u540d\u524d\t\u91d1\u984d\n\u673a\t1200\n\u6905\u5b50\t300\n");
    const struct {
        const char* what;
        QByteArray bytes;
        QString text; // empty: the encoding cannot be told
    } cases[] = {
        {"Cyrillic, little-endian", utf16(cyrillic, QStringConverter::Utf16LE, false), cyrillic},
        {"Cyrillic, big-endian", utf16(cyrillic, QStringConverter::Utf16BE, false), cyrillic},
        {"Japanese, little-endian", utf16(japanese, QStringConverter::Utf16LE, false), japanese},
        {"Japanese, big-endian", utf16(japanese, QStringConverter::Utf16BE, false), japanese},
        {"zeros in both places", QByteArray("A\0\0B", 4), {}},
        {"an odd number of bytes", QByteArray("A\0;\0B", 5), {}},
    };
    // decode sets encodingUnknown exactly when no text comes out. Zeros in both byte positions
    // give no clear order, and an odd byte count cannot be whole UTF-16 units.
    for (const auto& c : cases) {
        const DelimitedText::Decoded decoded = DelimitedText::decode(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.encodingUnknown, c.text.isEmpty()) << c.what;
    }
    // readFile passes the unknown encoding on and returns no rows.
    const ScheduleImport::Table unknown = ScheduleImport::readFile(writeFile(QByteArray("A\0\0B", 4)));
    EXPECT_TRUE(unknown.encodingUnknown);
    EXPECT_TRUE(unknown.rows.isEmpty());
}
