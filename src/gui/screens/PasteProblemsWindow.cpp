/*
 * Lists, in a non-modal dialog, the cells of a schedule paste that were emptied or entered with a
 * warning. showOutcome keeps the schedule, the location and a copy of the problems. It writes a
 * summary of the counts and of any computed columns that were skipped, fills a four-column
 * read-only table, and opens or raises the window. goToSelected reads the kept copy by the table's
 * current row, so the Go to button and a double click both emit goTo for the cell of the selected
 * line.
 */
#include "gui/screens/PasteProblemsWindow.h"

#include "engine/ScheduleLayout.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The column as its heading names it: "(4) Original Cost".
QString columnName(Schedule s, int column)
{
    // A column past the schedule's last has no heading to read, so it is named by its number.
    if (column > shapeOf(s).columns)
        return QStringLiteral("%1 (past the last)").arg(column);
    QStringList words;
    // Words from every heading row of the column are joined with spaces, skipping empty rows and
    // rows holding only a dash.
    for (int row = 1; row <= ScheduleLayout::headingRows(s); ++row) {
        const QString heading = ScheduleLayout::heading(s, row, column).simplified();
        if (!heading.isEmpty() && heading != QStringLiteral("-"))
            words << heading;
    }
    return words.join(QLatin1Char(' '));
}

// "1 cell was", "3 cells were".
QString counted(int n, const char* one, const char* many)
{
    // Only a count of exactly 1 takes the singular words; zero and every other count take the
    // plural.
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

PasteProblemsWindow::PasteProblemsWindow(QWidget* parent)
    : QDialog(parent), m_summary(new QLabel), m_table(new QTableWidget(0, 4))
{
    setObjectName(QStringLiteral("frmPasteProblems"));
    setWindowTitle(QStringLiteral("Pasted Cells to Check"));
    setModal(false);
    m_summary->setWordWrap(true);
    m_table->setObjectName(QStringLiteral("grdPasteProblems"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Row"), QStringLiteral("Column"), QStringLiteral("Pasted"), QStringLiteral("Why")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    QPushButton* goTo = buttons->addButton(QStringLiteral("&Go to"), QDialogButtonBox::ActionRole);
    goTo->setObjectName(QStringLiteral("cmdGoTo"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(goTo, &QPushButton::clicked, this, &PasteProblemsWindow::goToSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &PasteProblemsWindow::goToSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(760, 340);
}

void PasteProblemsWindow::showOutcome(Schedule s, int location, const SchedulePaste::Outcome& outcome)
{
    m_schedule = s;
    m_location = location;
    m_problems = outcome.problems;
    // Problems that were not kept count as emptied; the rest were entered with a warning. For
    // example, five problems with two not kept give "2 cells could not be read and left empty. 3
    // cells were entered with a warning."
    int emptied = 0;
    for (const SchedulePaste::Problem& p : m_problems)
        emptied += p.kept ? 0 : 1;
    const int kept = static_cast<int>(m_problems.size()) - emptied;
    QStringList summary;
    summary << QStringLiteral("%1 pasted into %2, location %3.")
                   .arg(counted(outcome.rows, "row was", "rows were"), scheduleName(s))
                   .arg(location);
    if (emptied > 0)
        summary << QStringLiteral("%1 not be read and left empty.").arg(counted(emptied, "cell could", "cells could"));
    if (kept > 0)
        summary << QStringLiteral("%1 entered with a warning.").arg(counted(kept, "cell was", "cells were"));
    if (!outcome.computedColumnsSkipped.isEmpty()) {
        QStringList names;
        for (const int column : outcome.computedColumnsSkipped)
            names << columnName(s, column);
        summary << QStringLiteral("The program computes %1: the pasted values there were not used.")
                       .arg(names.join(QStringLiteral(" and ")));
    }
    m_summary->setText(summary.join(QLatin1Char(' ')));

    // One table row for each problem, in the order the outcome lists them. Each cell has its full
    // text as a tooltip as well.
    m_table->setRowCount(static_cast<int>(m_problems.size()));
    for (int i = 0; i < static_cast<int>(m_problems.size()); ++i) {
        const SchedulePaste::Problem& p = m_problems[static_cast<size_t>(i)];
        const QString why = p.kept ? QStringLiteral("Entered: ") + p.why : QStringLiteral("Left empty: ") + p.why;
        const QStringList texts = {QString::number(p.row), columnName(s, p.column), p.pasted, why};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setToolTip(texts[c]);
            m_table->setItem(i, c, item);
        }
    }
    // Row, column and the pasted text as wide as they need; why wraps in the
    // rest.
    for (int c = 0; c < 3; ++c)
        m_table->resizeColumnToContents(c);
    m_table->resizeRowsToContents();
    if (!m_problems.empty())
        m_table->selectRow(0);
    // The placement runs only when the window opens, so a window the user has moved stays where it
    // is on later pastes.
    if (!isVisible() && m_place)
        m_place(this);
    show();
    raise();
    // The last column takes its width once the window is laid out.
    m_table->resizeRowsToContents();
}

void PasteProblemsWindow::goToSelected()
{
    // No current row, or one past the kept list, does nothing.
    const int i = m_table->currentRow();
    if (i < 0 || i >= static_cast<int>(m_problems.size()))
        return;
    const SchedulePaste::Problem& p = m_problems[static_cast<size_t>(i)];
    // The column is capped at the schedule's last, because a problem may name a column past it.
    // For example, column 11 on a 9-column schedule goes to column 9.
    Q_EMIT goTo(m_schedule, m_location, p.row, std::min(p.column, shapeOf(m_schedule).columns));
}
