/*
 * Shows the contents of a read delimited file and lets the user say which of its columns fills
 * each importable column of a schedule, for which location and from which first row. The dialog
 * keeps a reference to the parsed table, so the table must live as long as the dialog.
 * onScheduleChanged rebuilds one combo per schedule column, settles the header tick, and through
 * guessColumns selects the guessed mappings and counts the rows. Each number that reads two ways
 * gets a pair of radio buttons. Import stays disabled until every pair has an answer, and block
 * turns the answers and the mapping into the rows to enter.
 */
#include "gui/screens/ImportRowsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows of the file shown in the preview table.
constexpr int PreviewLines = 8;

// The schedules offered, in combo order. Each item's data holds the enum's value as an int, which
// schedule() casts back.
const struct {
    Schedule schedule;
    const char* name;
} ScheduleNames[] = {
    {Schedule::A, "Schedule A"},    {Schedule::B, "Schedule B"},    {Schedule::C, "Schedule C"},
    {Schedule::D1, "Schedule D-1"}, {Schedule::D2, "Schedule D-2"},
};

// Lines named in the dialog before the rest are counted.
constexpr int NamedLines = 10;

// Lists up to NamedLines line numbers and counts the rest. With 13 lines this gives the first ten
// joined by ", " followed by " and 3 more".
QString lineList(const QList<int>& lines)
{
    QStringList numbers;
    for (const int line : lines.first(std::min<qsizetype>(lines.size(), NamedLines)))
        numbers << QString::number(line);
    QString list = numbers.join(QStringLiteral(", "));
    if (lines.size() > NamedLines)
        list += QStringLiteral(" and %1 more").arg(lines.size() - NamedLines);
    return list;
}

// How the file's amounts and letters were read.
QString readingNote(const ScheduleImport::Table& table)
{
    // Starts from the number format found in the file and then adds, where they apply, a request
    // to answer the questions below and a warning about lines that were decoded as Windows-1252.
    QString note = table.decimalComma ? QStringLiteral("Amounts are read with a decimal comma: 1.234,50 is 1,234.50.")
                                      : QStringLiteral("Amounts are read with a decimal point: 1,234.50.");
    if (!table.questions.isEmpty())
        note += QStringLiteral(" Say below how the numbers that read two ways are meant.");
    const QList<int>& lines = table.windows1252Lines;
    // One odd line gets the singular wording with its number; several get the plural wording with
    // the shortened list from lineList.
    if (lines.size() == 1)
        note += QStringLiteral(" Line %1 is not UTF-8 like the rest of the file and was read as Windows-1252; "
                               "check its letters.")
                    .arg(lines.front());
    else if (lines.size() > 1)
        note += QStringLiteral(" Lines %1 are not UTF-8 like the rest of the file and were read as Windows-1252; "
                               "check their letters.")
                    .arg(lineList(lines));
    return note;
}

} // namespace

ImportRowsDialog::ImportRowsDialog(const QString& path, const ScheduleImport::Table& table,
                                   const ScheduleTables& schedules, int location, QWidget* parent)
    : QDialog(parent), m_table(table), m_schedules(schedules), m_schedule(new QComboBox), m_location(new QSpinBox),
      m_firstRow(new QSpinBox), m_header(new QCheckBox(QStringLiteral("The first line names the columns"))),
      m_rowsLabel(new QLabel), m_columns(new QGridLayout), m_preview(new QTableWidget)
{
    setObjectName(QStringLiteral("frmImportRows"));
    setWindowTitle(QStringLiteral("Import Schedule Rows"));
    // The preview and the column choices are as wide as the widest row, so ragged rows lose no
    // cells.
    for (const QList<QString>& row : table.rows)
        m_fileColumns = std::max(m_fileColumns, static_cast<int>(row.size()));

    m_schedule->setObjectName(QStringLiteral("cboSchedule"));
    for (const auto& s : ScheduleNames)
        m_schedule->addItem(QString::fromLatin1(s.name), static_cast<int>(s.schedule));
    m_location->setObjectName(QStringLiteral("spnLocation"));
    // Location is 1-based; the caller's location is the starting value.
    m_location->setRange(1, LocationCount);
    m_location->setValue(location);
    m_firstRow->setObjectName(QStringLiteral("spnFirstRow"));
    m_header->setObjectName(QStringLiteral("chkHeader"));

    auto* target = new QFormLayout;
    target->addRow(QStringLiteral("Schedule:"), m_schedule);
    target->addRow(QStringLiteral("Location:"), m_location);
    auto* rowLine = new QHBoxLayout;
    rowLine->addWidget(m_firstRow);
    rowLine->addWidget(m_rowsLabel, 1);
    target->addRow(QStringLiteral("First row:"), rowLine);

    auto* columnsBox = new QGroupBox(QStringLiteral("Fill each column of the schedule from"));
    columnsBox->setLayout(m_columns);

    m_preview->setObjectName(QStringLiteral("grdPreview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    // Only the first PreviewLines rows are shown, or fewer for a short file. Cells a short row
    // lacks stay empty.
    const int lines = std::min(PreviewLines, static_cast<int>(table.rows.size()));
    m_preview->setRowCount(lines);
    m_preview->setColumnCount(m_fileColumns);
    for (int c = 0; c < m_fileColumns; ++c)
        m_preview->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("Column %1").arg(c + 1)));
    for (int r = 0; r < lines; ++r) {
        for (int c = 0; c < static_cast<int>(table.rows[r].size()); ++c)
            m_preview->setItem(r, c, new QTableWidgetItem(table.rows[r][c]));
    }
    m_preview->resizeColumnsToContents();
    // Height is capped at the header plus PreviewLines + 1 row heights, so a long file does not
    // push the controls below out of view.
    m_preview->setMaximumHeight(m_preview->horizontalHeader()->sizeHint().height() +
                                (PreviewLines + 1) * m_preview->verticalHeader()->defaultSectionSize());

    auto* buttons = new QDialogButtonBox;
    m_import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    m_import->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(QStringLiteral("%1: %2 lines. Lines reading \"Total\" and empty lines are left out; "
                                           "cells that cannot be read are listed after the import.")
                                .arg(QFileInfo(path).fileName())
                                .arg(table.rows.size()) +
                            QLatin1Char(' ') + readingNote(table));
    file->setObjectName(QStringLiteral("lblFile"));
    file->setWordWrap(true);
    layout->addWidget(file);
    layout->addWidget(m_preview);
    // The question box exists only when the file has numbers that read two ways.
    if (!table.questions.isEmpty())
        layout->addWidget(buildQuestions());
    layout->addWidget(m_header);
    auto* lower = new QHBoxLayout;
    lower->addWidget(columnsBox, 1);
    lower->addLayout(target);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    // Connected before the first onScheduleChanged, so that its setChecked on the header box runs
    // guessColumns through the toggled connection.
    connect(m_schedule, &QComboBox::currentIndexChanged, this, &ImportRowsDialog::onScheduleChanged);
    connect(m_location, &QSpinBox::valueChanged, this, &ImportRowsDialog::suggestFirstRow);
    connect(m_header, &QCheckBox::toggled, this, &ImportRowsDialog::guessColumns);
    onScheduleChanged();
    // With no questions the list of answers is empty but present, so Import starts enabled. With
    // questions, nothing is ticked yet, so Import starts disabled.
    enableImport();
    resize(720, 520);
}

QWidget* ImportRowsDialog::buildQuestions()
{
    using DelimitedTextNumbers::Notation;
    auto* box = new QGroupBox(QStringLiteral("Numbers that read two ways"));
    auto* lines = new QVBoxLayout(box);
    // One question per entry of m_answers, in the same order, so answers() can pair them by index.
    for (const DelimitedTextNumbers::Question& question : m_table.questions) {
        lines->addWidget(new QLabel(QStringLiteral("Column %1 holds %2. They are:")
                                        .arg(question.column + 1)
                                        .arg(question.values.join(QStringLiteral(" and ")))));
        // Neither button starts checked. checkedId() then returns -1, and answers() reports an
        // unanswered question until the user clicks one.
        auto* choices = new QButtonGroup(this);
        auto* line = new QHBoxLayout;
        const Notation readings[] = {question.thousands, question.decimals()};
        // Button id 0 takes the thousands reading and id 1 the decimal reading, matching the cases
        // in answers().
        for (int id = 0; id < 2; ++id) {
            auto* choice = new QRadioButton(SchedulePaste::readingOf(question, readings[id]));
            choice->setObjectName(QStringLiteral("optColumn%1Reading%2").arg(question.column + 1).arg(id + 1));
            choice->setAccessibleName(QStringLiteral("Column %1: %2").arg(question.column + 1).arg(choice->text()));
            choices->addButton(choice, id);
            line->addWidget(choice);
        }
        line->addStretch(1);
        lines->addLayout(line);
        // Every click re-checks every group, so Import lights up when the last question is
        // answered.
        connect(choices, &QButtonGroup::idClicked, this, &ImportRowsDialog::enableImport);
        m_answers << choices;
    }
    return box;
}

void ImportRowsDialog::enableImport()
{
    m_import->setEnabled(answers().has_value());
}

std::optional<QList<DelimitedTextNumbers::Notation>> ImportRowsDialog::answers() const
{
    using DelimitedTextNumbers::Notation;
    QList<Notation> notations;
    // Builds one notation per question and gives up on the first group without a checked button.
    for (qsizetype i = 0; i < m_answers.size(); ++i) {
        const DelimitedTextNumbers::Question& question = m_table.questions[i];
        switch (m_answers[i]->checkedId()) {
        case 0: notations << question.thousands; break;
        case 1: notations << question.decimals(); break;
        default: return std::nullopt;
        }
    }
    return notations;
}

Schedule ImportRowsDialog::schedule() const
{
    return static_cast<Schedule>(m_schedule->currentData().toInt());
}

int ImportRowsDialog::location() const
{
    return m_location->value();
}

int ImportRowsDialog::firstRow() const
{
    return m_firstRow->value();
}

bool ImportRowsDialog::hasHeader() const
{
    return m_header->isChecked();
}

QList<int> ImportRowsDialog::mapping() const
{
    QList<int> columns;
    for (QComboBox* choice : m_choices)
        columns << (choice ? choice->currentData().toInt() : -1);
    return columns;
}

CellBlock ImportRowsDialog::block() const
{
    // Unanswered questions give an empty notation list here, so the row count can be shown before
    // every answer is given.
    return ScheduleImport::block(
        ScheduleImport::answeredRows(m_table, answers().value_or(QList<DelimitedTextNumbers::Notation>{})), hasHeader(),
        mapping());
}

QString ImportRowsDialog::fileColumnName(int index) const
{
    // The first line's cell, cut to 30 characters, helps the user recognise the column. A blank
    // cell, or a first line that is too short, gives just "Column n".
    const QString first = m_table.rows.value(0).value(index).simplified();
    return first.isEmpty() ? QStringLiteral("Column %1").arg(index + 1)
                           : QStringLiteral("Column %1: %2").arg(index + 1).arg(first.left(30));
}

void ImportRowsDialog::onScheduleChanged()
{
    const Schedule s = schedule();
    // The labels and combos of the previous schedule are deleted along with their layout items
    // before the new set is built.
    while (QLayoutItem* item = m_columns->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_choices.clear();
    // m_choices gets one entry for each schedule column from 1, so index i stands for column i +
    // 1. Computed columns get nullptr, which mapping() reports as -1.
    for (int column = 1; column <= shapeOf(s).columns; ++column) {
        if (!ScheduleImport::importableColumns(s).contains(column)) {
            m_choices << nullptr;
            continue;
        }
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("cboColumn%1").arg(column));
        // Data -1 means the schedule column is not filled from the file. Data 0 and up are file
        // columns counted from 0.
        choice->addItem(QStringLiteral("(left as it is)"), -1);
        for (int c = 0; c < m_fileColumns; ++c)
            choice->addItem(fileColumnName(c), c);
        const int line = m_columns->rowCount();
        m_columns->addWidget(new QLabel(ScheduleImport::columnName(s, column)), line, 0);
        m_columns->addWidget(choice, line, 1);
        m_choices << choice;
    }
    // Only a change of the tick emits toggled, which then runs guessColumns. When the tick already
    // matches, guessColumns is called directly, so in both cases the guess runs once.
    const bool header = ScheduleImport::isHeaderRow(s, m_table.rows.value(0));
    if (m_header->isChecked() != header)
        m_header->setChecked(header); // guesses the columns
    else
        guessColumns();
    // The range is set before the suggestion, so the suggested row is not clamped to the previous
    // schedule's limit.
    m_firstRow->setRange(1, shapeOf(s).rowsPerLocation);
    suggestFirstRow();
}

void ImportRowsDialog::guessColumns()
{
    const QList<int> guessed = ScheduleImport::guessMapping(schedule(), m_table.rows.value(0), hasHeader());
    for (int i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i])
            m_choices[i]->setCurrentIndex(m_choices[i]->findData(guessed.value(i, -1)));
    }
    // The count follows the new mapping and the header tick, since block() skips the header line
    // when it is ticked.
    const int rows = static_cast<int>(block().size());
    m_rowsLabel->setText(QStringLiteral("%1 rows to import").arg(rows));
}

void ImportRowsDialog::suggestFirstRow()
{
    // Connected to the location box, and also run after a schedule change, so the first row
    // follows both.
    m_firstRow->setValue(ScheduleImport::rowAfterEntries(m_schedules, schedule(), location()));
}
