/*
 * Draws the client list as a paged report on a PrintSurface. layoutFor() measures each printed
 * column once, from its bold heading and its widest common text, and gives the line's spare room
 * to the name, file and state columns. ReportWriter keeps that layout and the line height, then
 * prints each page's heading block and as many client lines as rowsPerPage() allows; on the last
 * page it adds a rule and the totals. Every cell goes through fitted(), so right-aligned columns
 * line up on their right padding.
 */
#include "document/ClientListReport.h"

#include "print/PrintSurface.h"

#include <algorithm>

namespace {

using ClientList::Column;

// The body font; every switch to the title size switches back to it.
constexpr double FontSize = 7.0;
constexpr double TitleSize = 11.0;
// Kept on each side of a cell's text, so each column's width carries 2 * Padding beyond its text.
constexpr double Padding = 0.8;
const QString Ellipsis = QStringLiteral("...");

// The widest text a column commonly holds (a file name as most are); empty
// for the columns that only share the rest of the line.
QString widestText(Column column)
{
    switch (column) {
    case Column::TaxpayerId: return QStringLiteral("00-0000000");
    case Column::File: return QStringLiteral("MMMMMMMM.D16");
    case Column::Locations:
    case Column::Errors:
    case Column::Warnings: return QStringLiteral("999");
    case Column::Extension: return QStringLiteral("Yes");
    case Column::Completed:
    case Column::Filed:
    case Column::Saved: return QStringLiteral("00/00/0000");
    case Column::RemainingCost:
    case Column::Tax:
    case Column::TotalDue:
    case Column::Paid:
    case Column::Balance:
    case Column::Overpayment: return QStringLiteral("99,999,999.99");
    default: return {};
    }
}

// How much of the line's room left over a column of free length takes.
double share(Column column)
{
    // Only these columns take spare room; the others keep their measured width.
    switch (column) {
    case Column::Name: return 3;
    case Column::File: return 1;
    case Column::State:
    case Column::OpenBy: return 2;
    default: return 0;
    }
}

bool rightAligned(Column column)
{
    // Counts and amounts fall to the default and are right-aligned so their digits line up.
    switch (column) {
    case Column::Name:
    case Column::TaxpayerId:
    case Column::File:
    case Column::Extension:
    case Column::Completed:
    case Column::Filed:
    case Column::OpenBy:
    case Column::Saved:
    case Column::State: return false;
    default: return true;
    }
}

struct Layout {
    QList<Column> columns;
    QList<double> left;  // each column's left edge
    QList<double> width; // each column's width
};

// Each column as wide as its heading and its widest text; the columns of free
// length share the rest of the line. On a line too narrow every column shrinks
// alike.
Layout layoutFor(PrintSurface& surface)
{
    Layout layout;
    layout.columns = ClientListReport::columns();
    double fixed = 0;
    double shares = 0;
    for (Column column : layout.columns) {
        surface.setBold(true);
        // Measured in bold because pageHeading() prints the headings bold; the sample text is
        // measured in the plain font of the rows.
        const double heading = surface.textWidth(ClientList::columnTitle(column));
        surface.setBold(false);
        const double width = std::max(heading, surface.textWidth(widestText(column))) + 2 * Padding;
        layout.width << width;
        fixed += width;
        shares += share(column);
    }
    const double room = surface.scaleWidth() - fixed;
    // When the line is too narrow, every width is scaled by one factor so the sum fills the line
    // exactly: 300 needed on 270 gives 0.9. The free-length columns then get nothing more.
    const double shrink = room < 0 ? surface.scaleWidth() / fixed : 1.0;
    double x = 0;
    for (int i = 0; i < layout.columns.size(); ++i) {
        double& width = layout.width[i];
        width *= shrink;
        if (room > 0 && shares > 0)
            width += room * share(layout.columns[i]) / shares;
        layout.left << x;
        x += width;
    }
    return layout;
}

// The text cut short to fit `width` on the surface's current font.
QString fitted(const PrintSurface& surface, const QString& text, double width)
{
    // Drops one character at a time until the text plus "..." fits. If even "..." is too wide, the
    // text empties and "..." is still returned.
    if (surface.textWidth(text) <= width)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && surface.textWidth(cut + Ellipsis) > width)
        cut.chop(1);
    return cut + Ellipsis;
}

class ReportWriter {
public:
    ReportWriter(PrintSurface& surface, QString practice, QDate date)
        : m_s(surface), m_practice(std::move(practice)), m_date(date)
    {
        // Set before the line height and layout are measured, since both use the current font.
        m_s.setFont(QStringLiteral("Arial"), FontSize);
        m_lineHeight = m_s.textHeight();
        m_layout = layoutFor(m_s);
    }

    int print(const QList<const ClientRow*>& rows)
    {
        const int perPage = rowsPerPage();
        // The totals take two lines after the last client: the rule and the sums.
        const int lines = int(rows.size()) + 2;
        // Rows plus the two totals lines, rounded up to whole pages, keep the rule and the sums
        // together. With 40 lines a page, 78 rows make 2 pages (38 rows, then the totals), while
        // 79 rows make 3, the last holding only the totals.
        const int pages = std::max(1, (lines + perPage - 1) / perPage);
        int next = 0;
        for (int page = 1; page <= pages; ++page) {
            pageHeading(page, pages);
            for (int line = 0; line < perPage && next < rows.size(); ++line)
                cells(*rows[next++], false);
            if (page == pages)
                totals(rows);
            m_s.newPage();
        }
        return pages;
    }

private:
    double headingHeight()
    {
        m_s.setFont(QStringLiteral("Arial"), TitleSize, true);
        const double title = m_s.textHeight();
        m_s.setFont(QStringLiteral("Arial"), FontSize);
        // Must match pageHeading(): the title, a blank line, the heading line, 0.5 down to the
        // rule and 1.0 below it.
        return title + 2 * m_lineHeight + 1.5;
    }

    // At least one line, so a very short surface still moves through the rows.
    int rowsPerPage() { return std::max(1, int((m_s.scaleHeight() - headingHeight()) / m_lineHeight)); }

    void pageHeading(int page, int pages)
    {
        m_s.move(0, 0);
        m_s.setFont(QStringLiteral("Arial"), TitleSize, true);
        const double titleHeight = m_s.textHeight();
        // The name may take at most 60% of the line, leaving room for the date and page number on
        // the right.
        m_s.print(fitted(m_s, m_practice, m_s.scaleWidth() * 0.6), false);
        m_s.setFont(QStringLiteral("Arial"), FontSize);
        const QString right = QStringLiteral("Clients as of %1    Page %2 of %3")
                                  .arg(m_date.toString(QStringLiteral("MM/dd/yyyy")))
                                  .arg(page)
                                  .arg(pages);
        // Placed one line height above the title's bottom, so its lower edge is level with the
        // title's.
        m_s.move(m_s.scaleWidth() - m_s.textWidth(right), titleHeight - m_lineHeight);
        m_s.print(right);
        m_s.setCurrentY(titleHeight + m_lineHeight);
        m_s.setBold(true);
        const double y = m_s.currentY();
        for (int i = 0; i < m_layout.columns.size(); ++i)
            cell(i, ClientList::columnTitle(m_layout.columns[i]), y);
        m_s.setBold(false);
        const double rule = y + m_lineHeight + 0.5;
        m_s.line(0, rule, m_s.scaleWidth(), rule);
        m_s.move(0, rule + 1.0);
    }

    void cells(const ClientRow& row, bool amountsOnly)
    {
        const double y = m_s.currentY();
        for (int i = 0; i < m_layout.columns.size(); ++i) {
            const Column column = m_layout.columns[i];
            // Relies on the amount columns being contiguous in Column, from RemainingCost to
            // Overpayment; the totals line leaves its other cells blank.
            if (!amountsOnly || (column >= Column::RemainingCost && column <= Column::Overpayment))
                cell(i, ClientList::cellText(row, column), y);
        }
        m_s.move(0, y + m_lineHeight);
    }

    void cell(int index, const QString& text, double y)
    {
        const double width = m_layout.width[index] - 2 * Padding;
        const QString shown = fitted(m_s, text, width);
        const double left = m_layout.left[index] + Padding;
        const double x = rightAligned(m_layout.columns[index]) ? left + width - m_s.textWidth(shown) : left;
        m_s.move(x, y);
        m_s.print(shown, false);
    }

    void totals(const QList<const ClientRow*>& rows)
    {
        const ClientList::Totals sums = ClientList::totals(rows);
        const double rule = m_s.currentY() + 0.5;
        m_s.line(0, rule, m_s.scaleWidth(), rule);
        m_s.move(0, rule + 1.0);
        m_s.setBold(true);
        // The label goes in the first printed column, on the same y that cells() uses for the
        // sums.
        cell(0, sums.label(), m_s.currentY());
        cells(sums.asRow(), true);
        m_s.setBold(false);
    }

    PrintSurface& m_s;
    Layout m_layout;
    QString m_practice;
    QDate m_date;
    double m_lineHeight = 0;
};

} // namespace

namespace ClientListReport {

QList<Column> columns()
{
    QList<Column> shown;
    for (int i = 0; i < ClientList::ColumnCount; ++i) {
        const auto column = Column(i);
        // Taken in Column's order, so the report keeps the window's order minus these three.
        if (column != Column::Saved && column != Column::OpenBy && column != Column::LastYearTax)
            shown << column;
    }
    return shown;
}

int print(PrintSurface& surface, const QList<const ClientRow*>& rows, const QString& practice, QDate date)
{
    return ReportWriter(surface, practice, date).print(rows);
}

} // namespace ClientListReport
