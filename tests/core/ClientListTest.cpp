/*
 * Tests ClientList's functions over client rows and ClientIndex, a cache of rows kept in a
 * separate folder. ClientList finds client files under folders, reads each into a ClientRow for a
 * review day, and formats cells for display and export; it also sorts, filters, searches, sums and
 * writes CSV. ClientIndex loads its file, answers find() with rows that still hold, reads and
 * stores rows through rowOf() or rowsOf(), and changed() tells whether save() has anything new. A
 * stored row stops holding when the client file, last year's file beside it or the review day
 * changes. The folder fixture supplies acme, beta, gamma and a damaged file.
 */
#include "document/ClientList.h"
#include "io/ClientFileLock.h"
#include "model/DelimitedText.h"

#include "../support/ClientFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using ClientList::Column;
using ClientList::Filter;
using State = ClientRow::State;

namespace {

// Rows are read for this day; the index test below shows that another day forces a fresh read.
const QDate ReviewDay(2016, 7, 1);

// A bare row whose file name is the client name plus .D16, so Column::File of "Acme" shows
// "Acme.D16".
ClientRow row(const QString& name, State state = State::Current)
{
    ClientRow r;
    r.path = QStringLiteral("/clients/") + name + QStringLiteral(".D16");
    r.clientName = name;
    r.state = state;
    return r;
}

QList<const ClientRow*> pointers(const QList<ClientRow>& rows)
{
    QList<const ClientRow*> out;
    for (const ClientRow& r : rows)
        out << &r;
    return out;
}

// Moves the file's modification time without changing its bytes.
void touch(const QString& path)
{
    // The access time is left alone (UTIME_OMIT), and the modification time is set to
    // 1,500,000,000 s and 123 ns. Only the file's time changes, yet the index must treat the file
    // as changed.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'500'000'000, 123}};
    // Flags of 0 follow a symbolic link to its target.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

TEST(ClientList, AFolderIsListedWithEachFilesFiguresAndState)
{
    ClientFolder::Folder folder;
    ClientFileLock lock(folder.gamma);
    // Gamma is locked before it is read, so its row shows the holder.
    ASSERT_EQ(lock.tryLock(QStringLiteral("Jane Preparer")), ClientFileLock::Outcome::Taken);

    // Last year's ACME.D15 stands beside this year's file; locks, temporary
    // copies and other files are no client files.
    ASSERT_EQ(ClientList::clientFiles({folder.path()}).files, folder.clientFiles());
    // A folder given twice, or with one inside the other, lists each file once.
    EXPECT_EQ(ClientList::clientFiles({folder.path(), folder.path() + QStringLiteral("/sub")}).files,
              folder.clientFiles());

    const ClientRow acme = ClientList::readRow(folder.acme, ReviewDay);
    EXPECT_EQ(acme.state, State::Current);
    EXPECT_EQ(acme.clientName, QStringLiteral("Acme Books"));
    EXPECT_EQ(acme.taxpayerId, QStringLiteral("521234567"));
    EXPECT_EQ(acme.locationsWithRows, 2);
    // Amounts are in cents: 30,000,000 is 300,000.00. The balance is total due less paid: 255,000
    // − 100,000 = 155,000.
    EXPECT_EQ(acme.remainingCost, 30'000'000);
    EXPECT_EQ(acme.tax, 255'000);
    EXPECT_EQ(acme.totalDue, 255'000);
    EXPECT_EQ(acme.paid, 100'000);
    EXPECT_EQ(acme.balanceDue, 155'000);
    EXPECT_EQ(acme.overpayment, 0);
    EXPECT_TRUE(acme.extensionFiled);
    EXPECT_EQ(acme.completed, QDate(2016, 7, 20));
    EXPECT_TRUE(acme.filed.isNull());
    EXPECT_GT(acme.errors + acme.warnings, 0);
    EXPECT_TRUE(acme.lockedBy.isEmpty());
    // The saved time is the file's modification time in milliseconds.
    EXPECT_EQ(acme.savedMsecs, QFileInfo(folder.acme).lastModified().toMSecsSinceEpoch());

    const ClientRow beta = ClientList::readRow(folder.beta, ReviewDay);
    EXPECT_EQ(beta.state, State::NotRolledForward);
    EXPECT_EQ(beta.clientName, QStringLiteral("Beta"));
    EXPECT_EQ(ClientList::cellText(beta, Column::State), QStringLiteral("Not yet rolled forward"));
    // Last year's return is not reviewed by this year's rules.
    EXPECT_EQ(ClientList::cellText(beta, Column::Errors), QString());

    // A damaged file is a row saying why, in the words of the program's read.
    const ClientRow damaged = ClientList::readRow(folder.damaged, ReviewDay);
    EXPECT_EQ(damaged.state, State::Unreadable);
    EXPECT_TRUE(damaged.problem.startsWith(QStringLiteral("The file is either corrupted")))
        << damaged.problem.toStdString();
    EXPECT_TRUE(damaged.problem.contains(QStringLiteral("the file ends before this item")))
        << damaged.problem.toStdString();
    // The State cell puts "Unreadable: " before the problem, and the amount cells stay empty.
    EXPECT_EQ(ClientList::cellText(damaged, Column::State), QStringLiteral("Unreadable: ") + damaged.problem);
    EXPECT_EQ(ClientList::cellText(damaged, Column::Tax), QString());
    EXPECT_EQ(damaged.fileName(), QStringLiteral("DAMAGED.D16"));

    const ClientRow gamma = ClientList::readRow(folder.gamma, ReviewDay);
    EXPECT_EQ(gamma.state, State::Current);
    EXPECT_EQ(gamma.lockedBy, ClientFileLock::holderOf(folder.gamma)->text());
    EXPECT_TRUE(gamma.lockedBy.startsWith(QStringLiteral("Jane Preparer on "))) << gamma.lockedBy.toStdString();
    // No FEIN or SSN: the review finds an error.
    EXPECT_GT(gamma.errors, 0);
    EXPECT_TRUE(gamma.taxpayerId.isEmpty());

    const ClientRow missing = ClientList::readRow(folder.dir.filePath(QStringLiteral("GONE.D16")), ReviewDay);
    EXPECT_EQ(missing.state, State::Unreadable);
    // The problem carries the system's error text for a file that is gone.
    EXPECT_TRUE(missing.problem.contains(QStringLiteral("No such file or directory"))) << missing.problem.toStdString();
}

TEST(ClientList, CellsAsShownAndAsExported)
{
    ClientRow r = row(QStringLiteral("Acme"));
    // 123,456,789 cents is shown with separators as 1,234,567.89 and exported plain as 1234567.89;
    // -5 gives -0.05 either way.
    r.remainingCost = 123'456'789;
    r.overpayment = -5;
    r.completed = QDate(2016, 7, 4);
    r.extensionFiled = true;
    r.lastYearTax = 255'000;
    ClientRow noLastYear = row(QStringLiteral("New"));
    // lastYearTax is optional; without it, the cell is empty rather than zero.
    EXPECT_EQ(ClientList::exportText(noLastYear, Column::LastYearTax), QString());
    // Shown cells use separators, MM/dd/yyyy dates and capitalised words; exported cells use plain
    // decimals, year-first dates and lower case.
    const struct {
        Column column;
        const char* shown;
        const char* exported;
    } cases[] = {
        {Column::RemainingCost, "1,234,567.89", "1234567.89"},
        {Column::Overpayment, "-0.05", "-0.05"},
        {Column::Completed, "07/04/2016", "2016-07-04"},
        {Column::Filed, "", ""},
        {Column::Extension, "Yes", "yes"},
        {Column::File, "Acme.D16", "Acme.D16"},
        {Column::State, "Current", "current"},
        {Column::LastYearTax, "2,550.00", "2550.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ClientList::columnKey(c.column).toStdString());
        EXPECT_EQ(ClientList::cellText(r, c.column), QString::fromUtf8(c.shown));
        EXPECT_EQ(ClientList::exportText(r, c.column), QString::fromUtf8(c.exported));
    }
    // The time saved in local time.
    r.savedMsecs = 1'500'000'000'123;
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(r.savedMsecs);
    EXPECT_EQ(ClientList::cellText(r, Column::Saved), saved.toString(QStringLiteral("MM/dd/yyyy HH:mm")));
    EXPECT_EQ(ClientList::exportText(r, Column::Saved), saved.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Every column has a title and a key free of spaces.
    for (int c = 0; c < ClientList::ColumnCount; ++c) {
        EXPECT_FALSE(ClientList::columnTitle(Column(c)).isEmpty());
        EXPECT_FALSE(ClientList::columnKey(Column(c)).contains(QLatin1Char(' ')));
    }
}

TEST(ClientList, SortsAmountsAndDatesByValueAndTextsWithoutLetterCase)
{
    ClientRow nine = row(QStringLiteral("beta"));
    nine.tax = 900;
    nine.filed = QDate(2016, 12, 1);
    ClientRow ten = row(QStringLiteral("Alpha"));
    ten.tax = 1000;
    ten.filed = QDate(2016, 2, 1);
    // Sorted by value, 900 comes before 1000, though as text "900" would sort after "1000".
    EXPECT_TRUE(ClientList::lessThan(nine, ten, Column::Tax));
    EXPECT_FALSE(ClientList::lessThan(ten, nine, Column::Tax));
    // February 1 sorts before December 1.
    EXPECT_TRUE(ClientList::lessThan(ten, nine, Column::Filed));
    EXPECT_TRUE(ClientList::lessThan(ten, nine, Column::Name));
    // A row without last year's tax sorts before those with one.
    ten.lastYearTax = 0;
    EXPECT_TRUE(ClientList::lessThan(nine, ten, Column::LastYearTax));
    EXPECT_FALSE(ClientList::lessThan(ten, nine, Column::LastYearTax));
    // Equal cells keep an order: by path.
    ClientRow same = nine;
    same.path = QStringLiteral("/clients/a.D16");
    EXPECT_TRUE(ClientList::lessThan(same, nine, Column::Tax));
    EXPECT_FALSE(ClientList::lessThan(nine, same, Column::Tax));
}

TEST(ClientList, QuickFiltersAndSearch)
{
    ClientRow filed = row(QStringLiteral("Filed Inc"));
    filed.filed = QDate(2016, 7, 20);
    filed.taxpayerId = QStringLiteral("52-1234567");
    ClientRow owing = row(QStringLiteral("Owing LLC"));
    owing.balanceDue = 100;
    owing.errors = 2;
    owing.extensionFiled = true;
    ClientRow lastYear = row(QStringLiteral("Old Co"), State::NotRolledForward);
    lastYear.balanceDue = 100;
    lastYear.extensionFiled = true;
    ClientRow damaged = row(QString(), State::Unreadable);
    const QList<ClientRow> rows{filed, owing, lastYear, damaged};

    // NotFiled takes rows without a filed date, last year's row included, but not the unreadable
    // one. lastYear's balance and extension do not count for BalanceDue or Extended.
    const struct {
        Filter filter;
        QList<bool> matching; // for filed, owing, lastYear, damaged
    } filters[] = {
        {Filter::All, {true, true, true, true}},           {Filter::NotFiled, {false, true, true, false}},
        {Filter::BalanceDue, {false, true, false, false}}, {Filter::Errors, {false, true, false, false}},
        {Filter::Extended, {false, true, false, false}},   {Filter::NotRolledForward, {false, false, true, false}},
    };
    for (const auto& f : filters) {
        const QString key = ClientList::filterKey(f.filter);
        SCOPED_TRACE(key.toStdString());
        // Each filter's key reads back as that filter, and an unknown key gives nullopt.
        EXPECT_EQ(ClientList::filterFromKey(key), f.filter);
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_EQ(ClientList::matches(rows[i], f.filter), f.matching[i]) << i;
    }
    EXPECT_EQ(ClientList::filterFromKey(QStringLiteral("owing")), std::nullopt);

    // Search ignores letter case and looks in the name, the taxpayer ID with or without its dash,
    // and the file name; an empty search matches every row.
    const struct {
        const char* text;
        bool matches; // the row "Filed Inc", 52-1234567, Filed Inc.D16
    } searches[] = {
        {"", true},     {"filed", true}, {"INC", true},    {"52-123", true},      {"521234567", true},
        {"2123", true}, {".d16", true},  {"owing", false}, {"5212345678", false},
    };
    for (const auto& s : searches)
        EXPECT_EQ(ClientList::matchesSearch(filed, QString::fromUtf8(s.text)), s.matches) << s.text;
}

TEST(ClientList, TotalsSumTheRowsGiven)
{
    ClientRow a = row(QStringLiteral("A"));
    a.remainingCost = 100;
    a.tax = 3;
    a.totalDue = 4;
    a.paid = 1;
    a.balanceDue = 3;
    ClientRow b = row(QStringLiteral("B"));
    b.remainingCost = 250;
    b.paid = 10;
    b.overpayment = 10;
    b.lastYearTax = 7;
    const QList<ClientRow> rows{a, b};
    // Each amount sums over the rows: remaining cost is 100 + 250 = 350 and paid is 1 + 10 = 11.
    const ClientList::Totals sum = ClientList::totals(pointers(rows));
    EXPECT_EQ(sum.rows, 2);
    EXPECT_EQ(sum.remainingCost, 350);
    EXPECT_EQ(sum.tax, 3);
    EXPECT_EQ(sum.totalDue, 4);
    EXPECT_EQ(sum.paid, 11);
    EXPECT_EQ(sum.balanceDue, 3);
    EXPECT_EQ(sum.overpayment, 10);
    EXPECT_EQ(sum.lastYearTax, 7);
    // The total is formatted as a row's would be: 7 cents shows as 0.07.
    EXPECT_EQ(ClientList::cellText(sum.asRow(), Column::LastYearTax), QStringLiteral("0.07"));
    EXPECT_EQ(ClientList::totals({}).rows, 0);
    // No row with last year's tax: its total is empty, not zero.
    EXPECT_EQ(ClientList::totals(pointers({a})).lastYearTax, std::nullopt);
}

TEST(ClientList, CsvReadsBackAsTheRowsWithFormulasGuarded)
{
    ClientRow formula = row(QStringLiteral("=HYPERLINK(\"x\")"));
    formula.balanceDue = -123'456;
    ClientRow comma = row(QStringLiteral("Smith, Jones & \"Co\""));
    comma.tax = 1'234'567;
    const QList<ClientRow> rows{formula, comma};
    // The bytes must begin with the three bytes checked here, and every line ends in CR LF.
    const QByteArray bytes = ClientList::csv(pointers(rows));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const QList<QStringList> read = DelimitedText::parse(DelimitedText::decode(bytes).text, QLatin1Char(','));
    // One header line of column titles, then one line per row.
    ASSERT_EQ(read.size(), 3);
    for (int c = 0; c < ClientList::ColumnCount; ++c)
        EXPECT_EQ(read[0][c], ClientList::columnTitle(Column(c)));
    const auto cell = [&](int line, Column column) { return read[line][int(column)]; };
    // A name starting with '=' goes out with an apostrophe in front, and withoutFormulaGuard takes
    // it off again.
    EXPECT_EQ(cell(1, Column::Name), QStringLiteral("'=HYPERLINK(\"x\")"));
    EXPECT_EQ(DelimitedText::withoutFormulaGuard(cell(1, Column::Name)), formula.clientName);
    // A negative amount is a number, not a formula.
    EXPECT_EQ(cell(1, Column::Balance), QStringLiteral("-1234.56"));
    // The comma and quotes in this name survive CSV quoting unchanged.
    EXPECT_EQ(cell(2, Column::Name), comma.clientName);
    EXPECT_EQ(cell(2, Column::Tax), QStringLiteral("12345.67"));
    EXPECT_EQ(cell(2, Column::State), QStringLiteral("current"));
}

TEST(ClientList, FormulaGuardTakesEveryStartASpreadsheetReadsAsAFormula)
{
    // Text beginning with =, +, -, @, a tab or a CR is guarded. An empty text, or one with a
    // leading space or LF, is left alone, as is a '-' that comes later in the text.
    const struct {
        const char* text;
        bool guarded;
    } cases[] = {
        {"=1+1", true}, {"+1", true},    {"-1", true}, {"@SUM(A1)", true}, {"\t=1+1", true}, {"\r=1+1", true},
        {"\t", true},   {"Acme", false}, {"", false},  {" =1+1", false},   {"1-2", false},   {"\n=1+1", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const QString guarded = DelimitedText::formulaGuarded(text);
        EXPECT_EQ(guarded, c.guarded ? QLatin1Char('\'') + text : text);
        // Taking the guard off gives back the original text in every case.
        EXPECT_EQ(DelimitedText::withoutFormulaGuard(guarded), text);
    }

    // A name starting with a tab goes out guarded in the listing's CSV.
    const QList<ClientRow> rows{row(QStringLiteral("\t=1+1"))};
    const QList<QStringList> read =
        DelimitedText::parse(DelimitedText::decode(ClientList::csv(pointers(rows))).text, QLatin1Char(','));
    ASSERT_EQ(read.size(), 2);
    // The tab survives CSV quoting, and the apostrophe stays in front of it.
    EXPECT_EQ(read[1][int(Column::Name)], QStringLiteral("'\t=1+1"));
}

TEST(ClientIndex, TakesUnchangedFilesAndRereadsChangedTouchedOrOtherDaysOnes)
{
    ClientFolder::Folder folder;
    QTemporaryDir cache;
    {
        // A fresh cache holds nothing, so each find misses and rowOf reads the file and stores its
        // row.
        ClientIndex index(cache.path(), ReviewDay);
        index.load();
        for (const QString& path : folder.clientFiles()) {
            EXPECT_EQ(index.find(path), std::nullopt);
            index.rowOf(path);
        }
        EXPECT_TRUE(index.changed());
        ASSERT_TRUE(index.save());
    }
    // Mine alone, and never beside the client files.
    EXPECT_EQ(QFileInfo(cache.filePath(QStringLiteral("clients.index"))).permissions() & 0x0077, 0);
    // Even counting hidden files, no name in the client folder contains "index".
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("index")), QStringList());

    ClientIndex index(cache.path(), ReviewDay);
    index.load();
    for (const QString& path : folder.clientFiles())
        EXPECT_EQ(index.find(path), ClientList::readRow(path, ReviewDay)) << path.toStdString();
    EXPECT_FALSE(index.changed());

    // A lock taken since is seen, though the file is unchanged.
    ClientFileLock lock(folder.acme);
    ASSERT_EQ(lock.tryLock(QStringLiteral("Jane Preparer")), ClientFileLock::Outcome::Taken);
    // rowOf reports a lock taken after the row was stored, yet changed() stays false.
    EXPECT_TRUE(index.rowOf(folder.acme).lockedBy.startsWith(QStringLiteral("Jane Preparer")));
    EXPECT_FALSE(index.changed());

    // A file saved with other figures is read again; so is a touched one.
    ReturnFields paid = ClientFolder::acmeReturn();
    paid.grdComputationOfPPT.setCell(ComputationRow::Line16, ComputationColumn::B, u"0");
    ClientFolder::put(folder.acme, clientFileBytes(paid));
    // New bytes make the stored row miss; rowOf reads the file again and stores the new row for
    // find.
    EXPECT_EQ(index.find(folder.acme), std::nullopt);
    EXPECT_EQ(index.rowOf(folder.acme).balanceDue, 0);
    EXPECT_EQ(index.find(folder.acme)->balanceDue, 0);
    touch(folder.beta);
    EXPECT_EQ(index.find(folder.beta), std::nullopt);

    // The review's findings change with the day: another day reads again.
    ClientIndex tomorrow(cache.path(), ReviewDay.addDays(1));
    tomorrow.load();
    // Same cache and same file, but another day: the stored row does not hold.
    EXPECT_EQ(tomorrow.find(folder.gamma), std::nullopt);
}

TEST(ClientIndex, ARowIsReadAgainWhenLastYearsFileBesideItChangesComesOrGoes)
{
    ClientFolder::Folder folder;
    // Last year's files sit beside this year's, with the same name and .D15.
    const QString acmeLastYear = folder.dir.filePath(QStringLiteral("ACME.D15"));
    const QString gammaLastYear = folder.dir.filePath(QStringLiteral("sub/GAMMA.D15"));
    const auto writeLastYear = [](const QString& path, const char16_t* line9) {
        ReturnFields f = PriorYearFiles::client(QStringLiteral("Acme Books"));
        f.grdComputationOfPPT.setCell(ComputationRow::Line9, ComputationColumn::B, line9);
        ClientFolder::put(path, PriorYearFiles::priorYearBytes(f));
    };
    writeLastYear(acmeLastYear, u"2,100");
    QTemporaryDir cache;
    ClientIndex index(cache.path(), ReviewDay);
    index.load();
    EXPECT_EQ(index.rowOf(folder.acme).lastYearTax, 210'000);
    EXPECT_EQ(index.rowOf(folder.gamma).lastYearTax, std::nullopt);
    // Last year's own files have no last year beside them.
    EXPECT_EQ(index.rowOf(folder.beta).lastYearTax, std::nullopt);

    // Each change starts from a row find() has, must make it miss, and must give the expected tax
    // on a new read. The row is then saved, and a fresh index finds the same tax. "1,800.50" gives
    // 180,050, and touching the file keeps it. Removing or damaging the file leaves the tax empty,
    // and the row is still read.
    const struct {
        const char* change;
        std::function<void()> make;
        QString path;
        std::optional<qint64> lastYearTax;
    } changes[] = {
        {"rewritten", [&] { writeLastYear(acmeLastYear, u"1,800.50"); }, folder.acme, 180'050},
        {"touched", [&] { touch(acmeLastYear); }, folder.acme, 180'050},
        {"removed", [&] { QFile::remove(acmeLastYear); }, folder.acme, std::nullopt},
        {"appeared", [&] { writeLastYear(gammaLastYear, u"75"); }, folder.gamma, 7'500},
        {"damaged", [&] { ClientFolder::put(gammaLastYear, "not a client file"); }, folder.gamma, std::nullopt},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(index.find(c.path));
        c.make();
        EXPECT_EQ(index.find(c.path), std::nullopt);
        EXPECT_EQ(index.rowOf(c.path).lastYearTax, c.lastYearTax);
        ASSERT_TRUE(index.save());
        // Kept with the row: a new listing takes it from the index.
        ClientIndex again(cache.path(), ReviewDay);
        again.load();
        ASSERT_TRUE(again.find(c.path));
        EXPECT_EQ(again.find(c.path)->lastYearTax, c.lastYearTax);
    }
}

TEST(ClientIndex, ADamagedOrForeignIndexIsDroppedAndRebuilt)
{
    ClientFolder::Folder folder;
    QTemporaryDir cache;
    const QString file = cache.filePath(QStringLiteral("clients.index"));
    // Builds and saves an index holding acme's row, so each damage starts from a good file.
    const auto build = [&] {
        ClientIndex index(cache.path(), ReviewDay);
        index.load();
        index.rowOf(folder.acme);
        ASSERT_TRUE(index.save());
    };
    const auto damage = [&](const std::function<void(QByteArray&)>& change) {
        build();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        change(bytes);
        ClientFolder::put(file, bytes);
    };
    // Flipping bits of a byte near the end, cutting 7 bytes, changing a byte four past the first
    // line end, replacing the content, and emptying it must each be refused.
    const struct {
        const char* name;
        std::function<void(QByteArray&)> change;
    } damages[] = {
        {"a byte of a row changed", [](QByteArray& b) { b[b.size() - 20] = char(b[b.size() - 20] ^ 0x55); }},
        {"cut", [](QByteArray& b) { b.chop(7); }},
        {"another format version", [](QByteArray& b) { b[b.indexOf('\n') + 4] = 9; }},
        {"not an index", [](QByteArray& b) { b = "VARNO client index\nwhatever"; }},
        {"empty", [](QByteArray& b) { b.clear(); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        damage(d.change);
        ClientIndex index(cache.path(), ReviewDay);
        index.load();
        // The refused index holds nothing, yet rowOf still reads the file.
        EXPECT_EQ(index.find(folder.acme), std::nullopt);
        EXPECT_EQ(index.rowOf(folder.acme).clientName, QStringLiteral("Acme Books"));
        ASSERT_TRUE(index.save());
        ClientIndex rebuilt(cache.path(), ReviewDay);
        rebuilt.load();
        // save writes a good index again, which a new load accepts.
        EXPECT_NE(rebuilt.find(folder.acme), std::nullopt);
    }
}

TEST(ClientIndex, ARowGoesOnceItsFolderIsListedWithoutItsFile)
{
    ClientFolder::Folder folder;
    QTemporaryDir other;
    const QString kept = other.filePath(QStringLiteral("KEPT.D16"));
    ClientFolder::put(kept, clientFileBytes(ClientFolder::acmeReturn()));
    QTemporaryDir cache;
    // Whether the index holds the FEIN of Acme's return, as it stores text.
    const auto indexHoldsFein = [&] {
        // Each character is two bytes, high byte first; that is the form in which the FEIN is
        // sought in the index.
        QByteArray fein;
        for (const QChar c : QStringLiteral("521234567"))
            fein.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        QFile file(cache.filePath(QStringLiteral("clients.index")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().contains(fein);
    };
    const auto listAndSave = [&](const QStringList& folders) {
        ClientIndex index(cache.path(), ReviewDay);
        index.load();
        // rowsOf reads or takes a row for each file that clientFiles finds in these folders.
        index.rowsOf(index.clientFiles(folders).files);
        // Saves only when something changed.
        EXPECT_TRUE(!index.changed() || index.save());
    };
    // kept holds the same return as acme, so both rows hold the FEIN.
    listAndSave({folder.path(), other.path()});
    ASSERT_TRUE(indexHoldsFein());

    // Both files holding the FEIN go. A listing of Acme's folder forgets its
    // row and keeps the others of that folder; the row of the folder not
    // listed stays until its folder is listed.
    ASSERT_TRUE(QFile::remove(folder.acme));
    ASSERT_TRUE(QFile::remove(kept));
    listAndSave({folder.path()});
    // Still there: kept's folder was not listed, so its row stays.
    EXPECT_TRUE(indexHoldsFein());
    ClientIndex index(cache.path(), ReviewDay);
    index.load();
    // Listing acme's folder kept beta's row.
    EXPECT_NE(index.find(folder.beta), std::nullopt);
    listAndSave({other.path()});
    // Listing the other folder drops kept's row, the last one holding the FEIN.
    EXPECT_FALSE(indexHoldsFein());
}
