/*
 * Lists a batch's messages in a three-column read-only table, one message per row. Rows are built
 * from a copy of the messages, and row n of the table is message n of that copy, which is what
 * openSelected relies on. Open and a double click both pass the row's open path to the caller's
 * function. The table shows shortened texts, and the full path and message text are kept in the
 * tooltips.
 */
#include "gui/screens/BatchMessagesWindow.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A message in one line for its cell: its lines joined, without the blank
// ones.
QString oneLine(const QString& text)
{
    // Runs of CR and LF split the text. A line of only spaces becomes empty after trimming and is
    // then removed, so "First\r\n  \r\n second " becomes "First second".
    QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QLatin1Char(' '));
}

} // namespace

BatchMessagesWindow::BatchMessagesWindow(const QString& summary, const QList<BatchRun::Message>& messages,
                                         std::function<void(const QString& path)> open, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_open(std::move(open)), m_table(new QTableWidget)
{
    setObjectName(QStringLiteral("frmBatchMessages"));
    setWindowTitle(QStringLiteral("Batch Processing Messages"));
    // The window deletes itself when closed, so it is created with new and never deleted by the
    // caller.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* summaryLabel = new QLabel(summary);
    summaryLabel->setObjectName(QStringLiteral("lblSummary"));
    summaryLabel->setWordWrap(true);
    summaryLabel->setTextFormat(Qt::PlainText);

    m_table->setObjectName(QStringLiteral("grdMessages"));
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Place"), QStringLiteral("Message")});
    m_table->setRowCount(static_cast<int>(m_messages.size()));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(true);
    m_table->verticalHeader()->hide();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const BatchRun::Message& message = m_messages[row];
        // The cell shows the file name alone, and its tooltip holds the full path.
        auto* file = new QTableWidgetItem(QFileInfo(message.file).fileName());
        file->setToolTip(message.file);
        m_table->setItem(row, 0, file);
        m_table->setItem(row, 1, new QTableWidgetItem(message.place));
        auto* text = new QTableWidgetItem(oneLine(message.text));
        text->setToolTip(message.text);
        m_table->setItem(row, 2, text);
    }
    // The file and place columns fit their contents, and the message column takes the remaining
    // width.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->resizeRowsToContents();
    // The first row is selected at the start, so Open works without a click first.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);

    auto* buttons = new QDialogButtonBox;
    QPushButton* openButton = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::ActionRole);
    openButton->setObjectName(QStringLiteral("cmdOpen"));
    // With no messages there is nothing to open, and the button stays disabled.
    openButton->setEnabled(m_table->rowCount() > 0);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(820, 420);

    connect(openButton, &QPushButton::clicked, this, &BatchMessagesWindow::openSelected);
    // The double click has already made its row current, so openSelected reads the row from
    // currentRow and ignores the signal's row and column.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &BatchMessagesWindow::openSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BatchMessagesWindow::openSelected()
{
    const int row = m_table->currentRow();
    // Nothing happens when no row is current (-1), when the row has no matching message, or when
    // no open function was given.
    if (row < 0 || row >= m_messages.size() || !m_open)
        return;
    // The message's open path is used, not the file path shown in the first column.
    m_open(m_messages[row].open);
}
