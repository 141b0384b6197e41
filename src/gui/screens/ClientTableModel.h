#pragma once

#include "document/ClientList.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the Clients window, one per client file, in the order they
// were read; the columns are the client list's. It holds the rows' values and
// nothing else.
class ClientTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const ClientRow& clientRow(int row) const { return m_rows[row]; }
    // The row of the file, or -1.
    int rowOf(const QString& path) const;

    void append(const QList<ClientRow>& rows);
    // Puts `row` in place of the row of its file, or adds it when the list
    // has none.
    void replace(const ClientRow& row);
    void clear();

    // Whether a column's cells are right-aligned: amounts and counts.
    static bool rightAligned(ClientList::Column column);

private:
    QList<ClientRow> m_rows;
};
