/*
 * Lists the review findings of the open return in a three-column table and emits goToRequested
 * with the place of the chosen finding. refresh() looks for last year's file of the client, reads
 * it when found, reviews the return against today's date and that file, then list() rebuilds the
 * rows; it runs on every show, on "Review Again" and, while the window is visible, whenever the
 * return is reset or its fields replaced. A bold heading row spanning all columns comes before the
 * first finding compared with last year, so rows and findings are counted apart and m_findingOfRow
 * maps each row back.
 */
#include "gui/screens/ReviewWindow.h"

#include "document/LastYearFile.h"
#include "io/DefaultFolders.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Maps each severity to a standard message-box icon; the empty icon after the switch covers any
// value outside the three cases.
QIcon severityIcon(const QStyle* style, ReturnReview::Severity severity)
{
    switch (severity) {
    case ReturnReview::Severity::Error: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case ReturnReview::Severity::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case ReturnReview::Severity::Reminder: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}

// Upper-cases the first character only; an empty text stays empty, and "error" becomes "Error".
QString capitalised(const QString& text)
{
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace

ReviewWindow::ReviewWindow(const ClientReturn& clientReturn, const Clock& clock, const DefaultFolders& folders,
                           QWidget* parent)
    : QDialog(parent), m_return(clientReturn), m_clock(clock), m_folders(folders)
{
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(QStringLiteral("Review of the Return"));
    // Modeless, so the preparer can edit the return while the findings stay in view.
    setModal(false);

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);

    m_list = new QTableWidget(0, 3);
    m_list->setObjectName(QStringLiteral("lstFindings"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Place"), QStringLiteral("Finding")});
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setWordWrap(true);
    m_list->setAlternatingRowColors(true);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 210);
    // Whole sentences: the rows grow with the width of the last column, also
    // when the list takes its size at the first opening or a scroll bar
    // comes or goes.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, m_list, &QTableView::resizeRowsToContents);
    // Resizes of the viewport are caught in eventFilter to recompute the row heights.
    m_list->viewport()->installEventFilter(this);

    m_goTo = new QPushButton(QStringLiteral("&Go to"));
    m_goTo->setObjectName(QStringLiteral("cmdGoTo"));
    m_goTo->setDefault(true);
    auto* again = new QPushButton(QStringLiteral("&Review Again"));
    again->setObjectName(QStringLiteral("cmdReviewAgain"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_goTo);
    buttons->addWidget(again);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 400);

    // With no row chosen currentRow() is -1, which goTo ignores.
    connect(m_goTo, &QPushButton::clicked, this, [this] { goTo(m_list->currentRow()); });
    connect(m_list, &QTableWidget::cellActivated, this, [this](int row, int) { goTo(row); });
    connect(again, &QPushButton::clicked, this, &ReviewWindow::refresh);
    // Another return in place of the reviewed one: its findings, not the old ones.
    for (auto replaced : {&ClientReturn::resetDone, &ClientReturn::fieldsReplaced})
        connect(&m_return, replaced, this, [this] {
            // A hidden window is not reviewed here; showEvent reviews it when it is next shown.
            if (isVisible())
                refresh();
        });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void ReviewWindow::showEvent(QShowEvent* event)
{
    // The review runs before the base showEvent, so the first paint already shows current
    // findings.
    refresh();
    QDialog::showEvent(event);
}

bool ReviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // After the resize: the stretched last column takes its width then.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(m_list, &QTableView::resizeRowsToContents, Qt::QueuedConnection);
    // The resize is only watched, never consumed: the viewport still handles it.
    return QDialog::eventFilter(watched, event);
}

void ReviewWindow::refresh()
{
    // An empty path means no file of last year was found; a found file that cannot be read also
    // leaves lastYear empty.
    const QString lastYearPath = LastYearFile::find(m_return.filePath(), m_folders.lastYear);
    const std::optional<ReturnFields> lastYear =
        lastYearPath.isEmpty() ? std::nullopt : LastYearFile::read(lastYearPath);
    // Without last year's fields the review gets a null pointer and compares nothing with last
    // year.
    m_findings = ReturnReview::review(m_return.fields(), m_clock.today(), lastYear ? &*lastYear : nullptr);
    // The heading names last year's file only when it was read.
    list(lastYear ? lastYearPath : QString());
    m_summary->setText(m_findings.empty()
                           ? QStringLiteral("No findings: the return is ready to print.")
                           : capitalised(ReturnReview::summary(m_findings)) +
                                 QStringLiteral(". Choose a finding and \"Go to\" to fix it; \"Review Again\" "
                                                "when done."));
    if (!m_findings.empty())
        m_list->setCurrentCell(m_findingOfRow.front() < 0 ? 1 : 0, 0);
    m_goTo->setEnabled(!m_findings.empty());
}

void ReviewWindow::list(const QString& lastYearPath)
{
    // Spans from the last listing would otherwise cover the new rows.
    m_list->clearSpans();
    m_findingOfRow.clear();
    const auto sectionStart = std::find_if(m_findings.begin(), m_findings.end(), [](const auto& f) {
        return f.section == ReturnReview::Section::ComparedWithLastYear;
    });
    const bool heading = sectionStart != m_findings.end();
    // One extra row for the heading: five findings, the last two compared with last year, give six
    // rows, with the heading on row 3 and m_findingOfRow {0, 1, 2, -1, 3, 4}.
    m_list->setRowCount(static_cast<int>(m_findings.size()) + (heading ? 1 : 0));
    int row = 0;
    for (auto f = m_findings.begin(); f != m_findings.end(); ++f) {
        if (f == sectionStart) {
            auto* title = new QTableWidgetItem(ReturnReview::sectionName(f->section) + QStringLiteral(" (") +
                                               QDir::toNativeSeparators(lastYearPath) + QLatin1Char(')'));
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            // Enabled but not selectable, so the heading cannot become the chosen finding.
            title->setFlags(Qt::ItemIsEnabled);
            m_list->setItem(row, 0, title);
            m_list->setSpan(row, 0, 1, m_list->columnCount());
            m_findingOfRow.push_back(-1);
            ++row;
        }
        auto* severity = new QTableWidgetItem(severityIcon(style(), f->severity),
                                              capitalised(ReturnReview::severityName(f->severity)));
        m_list->setItem(row, 0, severity);
        m_list->setItem(row, 1, new QTableWidgetItem(f->place.label));
        m_list->setItem(row, 2, new QTableWidgetItem(f->sentence));
        // Each finding row records its index in m_findings for goTo.
        m_findingOfRow.push_back(static_cast<int>(f - m_findings.begin()));
        ++row;
    }
    // Heights are fitted once all rows are filled, so long sentences wrap whole.
    m_list->resizeRowsToContents();
}

void ReviewWindow::goTo(int row)
{
    // A row outside the list, no selection (-1) or the heading row emits nothing.
    if (row < 0 || row >= static_cast<int>(m_findingOfRow.size()) || m_findingOfRow[size_t(row)] < 0)
        return;
    Q_EMIT goToRequested(m_findings[static_cast<size_t>(m_findingOfRow[size_t(row)])].place);
}
