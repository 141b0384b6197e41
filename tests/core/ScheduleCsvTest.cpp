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
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void import(Schedule s, int location, const ScheduleImport::Table& table)
    {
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
    TaxEngine engine{fields, ui};
};

} // namespace

TEST_F(ScheduleCsvTest, HeaderInAnotherOrderIsMappedByItsNames)
{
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
    EXPECT_EQ(ScheduleImport::guessMapping(Schedule::A, header, true), (QList<int>{4, 2, 3, 5, 1, -1, -1}));

    import(Schedule::A, 1, table);
    EXPECT_EQ(cell(Schedule::A, 1, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(Schedule::A, 1, 1, 7), QStringLiteral("8,000.00"));
    EXPECT_EQ(cell(Schedule::A, 1, 2, 2), QStringLiteral("Desk, oak"));
    EXPECT_EQ(cell(Schedule::A, 1, 2, 7), QStringLiteral("1,190.00"));
    EXPECT_EQ(cell(Schedule::A, 1, 3, 2), QString());
}

TEST_F(ScheduleCsvTest, FilesReadInTheirEncodingAndSeparator)
{
    // Windows-1252, semicolons; tabs with UTF-8 and no mark; no header row.
    ScheduleImport::Table table = ScheduleImport::readFile(writeFile("Caf\xE9 table;07-2014;10;500\r\n"));
    EXPECT_EQ(table.rows, (QList<QStringList>{{QStringLiteral("Caf\u00e9 table"), QStringLiteral("07-2014"),
                                               QStringLiteral("10"), QStringLiteral("500")}}));
    table = ScheduleImport::readFile(writeFile("2\tCaf\xC3\xA9 table\t07-2014\t10\t500\n"));
    ASSERT_EQ(table.rows.size(), 1);
    EXPECT_EQ(table.rows[0][1], QStringLiteral("Caf\u00e9 table"));
    EXPECT_FALSE(ScheduleImport::isHeaderRow(Schedule::A, table.rows[0]));
    import(Schedule::A, 3, table);
    EXPECT_EQ(cell(Schedule::A, 3, 1, 7), QStringLiteral("450.00"));

    EXPECT_FALSE(ScheduleImport::readFile(dir.filePath(QStringLiteral("missing.csv"))).error.isEmpty());
}

TEST_F(ScheduleCsvTest, ExportReadBackMatchesTheRowsAndTotals)
{
    SchedulePaste::paste(engine, Schedule::A, 1, 1, 1,
                         SchedulePaste::fromClipboard(QStringLiteral("2\tTruck\t07-2014\t20\t10000\n"
                                                                     "1\t=HYPERLINK(\"x\")\t06-2015\t10\t1200.50\n"
                                                                     "\n"
                                                                     "3\tSafe, grey\t01-2005\t12\t1000\n")),
                         [](int c) { return c <= 5; });
    SchedulePaste::paste(engine, Schedule::B, 2, 4, 1,
                         SchedulePaste::fromClipboard(QStringLiteral("Paper\t\t100.60\nToner\tCount\t200.70\n")),
                         [](int) { return true; });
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
    const int rows[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const QStringList& line = a.rows[i + 1];
        ASSERT_EQ(line.size(), 8);
        EXPECT_EQ(line[0].toInt(), rows[i]);
        for (int column = 1; column <= 7; ++column) {
            const QString& stored = cell(Schedule::A, 1, rows[i], column);
            if (column >= 4)
                EXPECT_EQ(Money::cents(line[column]), Money::cents(stored)) << line.join(u',').toStdString();
            else
                EXPECT_EQ(DelimitedText::withoutFormulaGuard(line[column]), stored);
        }
    }
    EXPECT_EQ(a.rows[2][2], QStringLiteral("'=HYPERLINK('x')"));
    EXPECT_EQ(a.rows[4],
              (QStringList{
                  QStringLiteral("Total"), {}, {}, {}, {}, QStringLiteral("12200.50"), {}, QStringLiteral("9440.50")}));
    EXPECT_EQ(ConstLocationSchedules(fields.schedules, 1).totalOriginalCost(), QStringLiteral("12,200.50"));

    const ScheduleImport::Table b = ScheduleImport::readFile(written.paths[1]);
    ASSERT_EQ(b.rows.size(), 4);
    EXPECT_EQ(b.rows[1], (QStringList{QStringLiteral("4"), QStringLiteral("Paper"), {}, QStringLiteral("100.60")}));
    EXPECT_EQ(b.rows[3], (QStringList{QStringLiteral("Total"), {}, {}, QStringLiteral("301.00")}));

    // A text an older file left in an amount cell is written as it is.
    LocationSchedules(fields.schedules, 3).setCell(Schedule::C, 1, 3, QStringLiteral("about 500"));
    const std::vector<ScheduleExport::File> withC = ScheduleExport::files(fields, QStringLiteral("ACME"));
    ASSERT_EQ(withC.size(), 3u);
    EXPECT_EQ(withC[2].name, QStringLiteral("ACME-location-3-schedule-C.csv"));
    EXPECT_TRUE(withC[2].text.contains(QStringLiteral("\r\n1,,,about 500,,,,\r\n")));

    // Read back into another location, the export gives the same rows.
    import(Schedule::A, 5, a);
    for (int column = 1; column <= 7; ++column)
        EXPECT_EQ(cell(Schedule::A, 5, 2, column), cell(Schedule::A, 1, 2, column));
}

namespace {

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    QStringEncoder encoder(encoding,
                           byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

} // namespace

TEST_F(ScheduleCsvTest, SpreadsheetFilesReadAsTheSpreadsheetShowsThem)
{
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
    EXPECT_EQ(cell(Schedule::B, 1, 1, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(cell(Schedule::B, 1, 2, 3), QStringLiteral("99.95"));
}
