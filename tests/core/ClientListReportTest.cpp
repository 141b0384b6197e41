/*
 * Tests the printed client list report. ClientListReport::print draws rows onto a surface and
 * returns its page count. A RecordingSurface keeps each drawn text with its page, position and
 * right edge, which the helpers search. A PdfSurface writes a real file, which is checked with the
 * pdfinfo and pdftotext tools. Rows come from clients(), and totalText() gives the totals line's
 * amounts in the form the report uses for a row's amounts.
 */
#include "document/ClientListReport.h"
#include "print/PdfSurface.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

using ClientList::Column;

namespace {

// A fixed day so the heading's date can be matched as "07/15/2016".
const QDate Today(2016, 7, 15);
const QString Practice = QStringLiteral("Ledger & Sons CPAs");

QList<ClientRow> clients(int count)
{
    QList<ClientRow> rows;
    for (int i = 1; i <= count; ++i) {
        ClientRow row;
        // Numbers are padded to three digits, so "Client 001" to "Client 150" are all different
        // and each can be counted exactly once below.
        row.path = QStringLiteral("/clients/client%1.D16").arg(i, 3, 10, QLatin1Char('0'));
        row.clientName = QStringLiteral("Client %1").arg(i, 3, 10, QLatin1Char('0'));
        row.taxpayerId = QStringLiteral("52-1%1").arg(i, 6, 10, QLatin1Char('0'));
        // Amounts are in cents, as cellText shows them: 30,000,100 is 300,001.00.
        row.remainingCost = 30000000 + i * 100;
        row.tax = 255000 + i;
        row.totalDue = row.tax;
        row.balanceDue = row.tax;
        rows << row;
    }
    return rows;
}

QList<const ClientRow*> pointers(const QList<ClientRow>& rows)
{
    // The pointers point into rows, so rows must outlive them and stay unchanged while they are
    // used.
    QList<const ClientRow*> out;
    for (const ClientRow& row : rows)
        out << &row;
    return out;
}

// The amounts of the totals line as the list shows amounts.
QString totalText(const QList<ClientRow>& rows, Column column)
{
    const ClientList::Totals sums = ClientList::totals(pointers(rows));
    // Only the four summed amounts are copied into a blank row, so cellText formats the totals
    // just as it formats a client's amounts.
    ClientRow sum;
    sum.remainingCost = sums.remainingCost;
    sum.tax = sums.tax;
    sum.balanceDue = sums.balanceDue;
    sum.totalDue = sums.totalDue;
    return ClientList::cellText(sum, column);
}

std::vector<RecordingSurface::Step> textsOnPage(const RecordingSurface& s, int page)
{
    std::vector<RecordingSurface::Step> texts;
    for (const auto& step : s.steps(RecordingSurface::Kind::Text))
        if (step.page == page)
            texts.push_back(step);
    return texts;
}

bool pageHas(const RecordingSurface& s, int page, const QString& text)
{
    const auto texts = textsOnPage(s, page);
    // Any text on the page that contains the wanted one counts, so a date or page number inside a
    // longer heading still matches.
    return std::any_of(texts.begin(), texts.end(), [&](const auto& step) { return step.text.contains(text); });
}

} // namespace

TEST(ClientListReportTest, EveryPageCarriesThePracticeTheDateAndTheHeadingsAndNoClientIsLeftOut)
{
    // 150 rows fill at least three pages, so the headings are checked on middle pages too, not
    // only on the first and last.
    const QList<ClientRow> rows = clients(150);
    // The checks below expect a margin of 6.35 on each side: the usable width is 279.4 − 12.7 =
    // 266.7 and the height is 215.9 − 12.7 = 203.2, in millimetres.
    RecordingSurface surface(DeviceGeometry::landscapeLetter(600, 6.35));
    // The turned sheet is 11 by 8.5 inches within its margins, and measures
    // text as the upright one does.
    EXPECT_NEAR(surface.scaleWidth(), 279.4 - 12.7, 0.05);
    EXPECT_NEAR(surface.scaleHeight(), 215.9 - 12.7, 0.05);
    RecordingSurface upright(600, 6.35);
    EXPECT_DOUBLE_EQ(surface.textWidth(Practice), upright.textWidth(Practice));
    EXPECT_DOUBLE_EQ(surface.textHeight(), upright.textHeight());
    const int pages = ClientListReport::print(surface, pointers(rows), Practice, Today);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(surface.pageCount(), pages);
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pageHas(surface, page, Practice));
        EXPECT_TRUE(pageHas(surface, page, QStringLiteral("07/15/2016")));
        // Pages count from 1 and name the total, as in "Page 1 of 3".
        EXPECT_TRUE(pageHas(surface, page, QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages)));
        EXPECT_TRUE(pageHas(surface, page, ClientList::columnTitle(Column::Balance)));
    }
    const QStringList texts = surface.texts();
    // Exactly once: no client is dropped or repeated at a page break.
    for (const ClientRow& row : rows)
        EXPECT_EQ(texts.count(row.clientName), 1) << row.clientName.toStdString();
    // Nothing is drawn past the printable area.
    for (const auto& step : surface.steps(RecordingSurface::Kind::Text)) {
        // The 0.01 allows for rounding of right-aligned text at the edge.
        EXPECT_LE(step.x2, surface.scaleWidth() + 0.01) << step.text.toStdString();
        EXPECT_LE(step.y, surface.scaleHeight()) << step.text.toStdString();
    }
}

TEST(ClientListReportTest, TheTotalsComeOnceUnderTheirColumnsAfterTheLastClient)
{
    const QList<ClientRow> rows = clients(70);
    RecordingSurface surface(DeviceGeometry::landscapeLetter(600, 6.35));
    const int pages = ClientListReport::print(surface, pointers(rows), Practice, Today);
    // The label carries the number of rows totalled.
    const auto label = surface.findText(QStringLiteral("Totals, 70 clients"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->page, pages - 1);
    const auto last = surface.findText(rows.last().clientName);
    ASSERT_TRUE(last);
    // The totals must lie after the last client, either on a later page or lower on the same page.
    EXPECT_TRUE(label->page > last->page || label->y > last->y);
    for (const Column column : {Column::RemainingCost, Column::Tax, Column::Balance}) {
        SCOPED_TRACE(int(column));
        const auto sum = surface.findText(totalText(rows, column));
        ASSERT_TRUE(sum);
        EXPECT_EQ(sum->page, label->page);
        EXPECT_DOUBLE_EQ(sum->y, label->y);
        // Right-aligned with the column's amounts above it.
        const auto amount = surface.findText(ClientList::cellText(rows.first(), column));
        ASSERT_TRUE(amount);
        EXPECT_NEAR(sum->x2, amount->x2, 0.01);
    }
}

TEST(ClientListReportTest, TextsTooLongForTheirColumnAreCutShort)
{
    QList<ClientRow> rows = clients(2);
    rows[0].clientName =
        QStringLiteral("The Very Long Name Of A Client Whose Business Has Many Words In It Incorporated");
    rows[1].state = ClientRow::State::Unreadable;
    rows[1].problem = QStringLiteral("The file is damaged after item 212: a number was expected but the file ended");
    RecordingSurface surface(DeviceGeometry::landscapeLetter(600, 6.35));
    ClientListReport::print(surface, pointers(rows), Practice, Today);
    const QStringList texts = surface.texts();
    const auto cutFrom = [&](const QString& whole) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
            // A cut text ends in "..." after a leading part of the whole; requiring more than
            // eight characters rules out a bare ellipsis or a stray short text.
            return t.endsWith(QStringLiteral("...")) && whole.startsWith(t.chopped(3)) && t.size() > 8;
        });
    };
    EXPECT_TRUE(cutFrom(rows[0].clientName)) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(rows[0].clientName));
    // The State cell of an unreadable row carries its problem text, which is long enough to be
    // cut.
    EXPECT_TRUE(cutFrom(ClientList::cellText(rows[1], Column::State))) << texts.join(u'|').toStdString();
}

TEST(ClientListReportTest, AnEmptyListPrintsOnePageWithItsHeadingAndZeroTotals)
{
    RecordingSurface surface(DeviceGeometry::landscapeLetter(600, 6.35));
    // Even with no rows, one page is printed.
    EXPECT_EQ(ClientListReport::print(surface, {}, Practice, Today), 1);
    EXPECT_TRUE(surface.findText(Practice));
    EXPECT_TRUE(surface.findText(QStringLiteral("Totals, 0 clients")));
}

TEST(ClientListReportTest, APdfOfTheReportHasLandscapePagesWithItsTexts)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("clients.pdf"));
    const QList<ClientRow> rows = clients(3);
    {
        PdfSurface surface(pdf, 6.35, 600, QPageLayout::Landscape);
        ClientListReport::print(surface, pointers(rows), Practice, Today);
        surface.endDocument();
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Fails if the tool cannot be started or runs past waitForFinished's default wait.
    ASSERT_TRUE(info.waitForFinished());
    // 792 x 612 points is 11 by 8.5 inches at 72 points to the inch: a letter page turned on its
    // side.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("792 x 612")));
    QProcess text;
    // -layout keeps each printed line's texts together, and "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected :
         {Practice, rows[2].clientName, QStringLiteral("Totals, 3 clients"), totalText(rows, Column::Tax)})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
}
