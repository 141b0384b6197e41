/*
 * Holds the client rows in reading order as a flat table. The cells' text, alignment, tooltip and
 * colour are derived from each ClientRow through ClientList. Rows only grow through append, are
 * replaced in place by file path, or are all cleared with a model reset. Each change uses the
 * matching model notification, so attached proxies and views keep up.
 */
#include "gui/screens/ClientTableModel.h"

#include <QColor>

using ClientList::Column;

int ClientTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClientTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ClientList::ColumnCount;
}

bool ClientTableModel::rightAligned(Column column)
{
    switch (column) {
    case Column::Locations:
    case Column::RemainingCost:
    case Column::Tax:
    case Column::LastYearTax:
    case Column::TotalDue:
    case Column::Paid:
    case Column::Balance:
    case Column::Overpayment:
    case Column::Errors:
    case Column::Warnings: return true;
    default: return false;
    }
}

QVariant ClientTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes and rows past the end.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ClientRow& row = m_rows[index.row()];
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole: return ClientList::cellText(row, column);
    case Qt::TextAlignmentRole:
        // Amount and count columns are right-aligned; the header uses the same rule.
        return QVariant::fromValue(Qt::AlignVCenter | (rightAligned(column) ? Qt::AlignRight : Qt::AlignLeft));
    // The tooltip gives the file path, with the row's problem on a second line when there is one.
    case Qt::ToolTipRole: return row.problem.isEmpty() ? row.path : row.path + QStringLiteral("\n") + row.problem;
    case Qt::ForegroundRole:
        // A file that could not be read stands out; last year's is greyed.
        if (row.state == ClientRow::State::Unreadable)
            return QColor(170, 0, 0);
        if (row.state == ClientRow::State::NotRolledForward)
            return QColor(110, 110, 110);
        return {};
    default: return {};
    }
}

QVariant ClientTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and columns out of range get the base class's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= ClientList::ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ClientList::columnTitle(Column(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (rightAligned(Column(section)) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

int ClientTableModel::rowOf(const QString& path) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].path == path)
            return i;
    return -1;
}

void ClientTableModel::append(const QList<ClientRow>& rows)
{
    // An empty list returns early, because beginInsertRows would get a last row before the first.
    if (rows.isEmpty())
        return;
    // With 3 rows held and 2 appended, the inserted range is rows 3 to 4.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
}

void ClientTableModel::replace(const ClientRow& row)
{
    // A linear search by path. A path with no row is appended instead of replaced.
    const int at = rowOf(row.path);
    if (at < 0) {
        append({row});
        return;
    }
    m_rows[at] = row;
    // The whole row is reported changed, across every column.
    Q_EMIT dataChanged(index(at, 0), index(at, ClientList::ColumnCount - 1));
}

void ClientTableModel::clear()
{
    beginResetModel();
    m_rows.clear();
    // Releases the list's memory as well as its rows.
    m_rows.squeeze();
    endResetModel();
}
