/*
 * Shows the Clients window's rows that pass both the quick filter and the trimmed search, sorted
 * through ClientList by the clicked column. Changing either criterion re-filters at once. Dynamic
 * sorting places appended or replaced source rows immediately.
 */
#include "gui/screens/ClientTableFilter.h"

#include "gui/screens/ClientTableModel.h"

ClientTableFilter::ClientTableFilter(ClientTableModel& rows, QObject* parent)
    : QSortFilterProxyModel(parent), m_rows(rows)
{
    setSourceModel(&rows);
    // Rows added or changed in the source are filtered and sorted as they arrive.
    setDynamicSortFilter(true);
}

void ClientTableFilter::setQuickFilter(ClientList::Filter filter)
{
    m_filter = filter;
    // Runs filterAcceptsRow again for every source row.
    invalidateRowsFilter();
}

void ClientTableFilter::setSearch(const QString& text)
{
    // Surrounding spaces are ignored: "  Smith " searches for "Smith".
    m_search = text.trimmed();
    invalidateRowsFilter();
}

const ClientRow& ClientTableFilter::clientRow(const QModelIndex& shown) const
{
    // The shown index is mapped to its source row first, because sorting and filtering reorder the
    // rows.
    return m_rows.clientRow(mapToSource(shown).row());
}

QList<const ClientRow*> ClientTableFilter::shownRows() const
{
    QList<const ClientRow*> rows;
    rows.reserve(rowCount());
    for (int i = 0; i < rowCount(); ++i)
        rows << &clientRow(index(i, 0));
    return rows;
}

bool ClientTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const ClientRow& row = m_rows.clientRow(sourceRow);
    return ClientList::matches(row, m_filter) && ClientList::matchesSearch(row, m_search);
}

bool ClientTableFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Both indexes are in the sorted column, so the left index's column is the one to compare by.
    return ClientList::lessThan(m_rows.clientRow(left.row()), m_rows.clientRow(right.row()),
                                ClientList::Column(left.column()));
}
