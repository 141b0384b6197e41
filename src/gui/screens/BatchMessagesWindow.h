#pragma once

#include "document/BatchRun.h"

#include <QDialog>
#include <functional>

class QLabel;
class QTableWidget;

// The messages of a batch, shown once at its end in one list: the file, the
// place in its return and the message. "Open" (or a double click) opens the
// listed file in the main window; the window stays open beside it, so the
// files can be looked at one after another.
class BatchMessagesWindow : public QDialog {
    Q_OBJECT

public:
    BatchMessagesWindow(const QString& summary, const QList<BatchRun::Message>& messages,
                        std::function<void(const QString& path)> open, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    // Opens the file of the selected row.
    void openSelected();

private:
    QList<BatchRun::Message> m_messages;
    std::function<void(const QString&)> m_open;
    QTableWidget* m_table;
};
