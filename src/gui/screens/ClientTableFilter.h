#pragma once

#include "document/ClientList.h"

#include <QSortFilterProxyModel>

class ClientTableModel;

// The rows of the Clients window as shown: those of the quick filter that
// match the search, sorted by the column clicked.
class ClientTableFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ClientTableFilter(ClientTableModel& rows, QObject* parent = nullptr);

    void setQuickFilter(ClientList::Filter filter);
    ClientList::Filter quickFilter() const { return m_filter; }
    void setSearch(const QString& text);

    const ClientRow& clientRow(const QModelIndex& shown) const;
    // The rows shown, top to bottom.
    QList<const ClientRow*> shownRows() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    ClientTableModel& m_rows;
    ClientList::Filter m_filter = ClientList::Filter::All;
    QString m_search;
};
