#pragma once

#include "io/ScheduleImport.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class ScheduleTables;

// "Import Schedule Rows": the file's first lines, which of its columns fills
// each column of the schedule (guessed from a header line that names them),
// the schedule, the location and the first row to fill, and for each column
// whose numbers read two ways ("1.500") which reading is meant. "Import",
// available once each such column is answered, enters the rows as a paste
// does.
class ImportRowsDialog : public QDialog {
    Q_OBJECT

public:
    ImportRowsDialog(const QString& path, const ScheduleImport::Table& table, const ScheduleTables& schedules,
                     int location, QWidget* parent = nullptr);

    Schedule schedule() const;
    int location() const;
    int firstRow() const;
    bool hasHeader() const;
    // For each schedule column, the file's column (from 0) or -1.
    QList<int> mapping() const;
    // The rows to enter, in the schedule's columns from column 1.
    CellBlock block() const;
    // For each question of the file, the reading chosen; nothing while one
    // is unanswered.
    std::optional<QList<DelimitedTextNumbers::Notation>> answers() const;

private:
    void onScheduleChanged();
    void guessColumns();
    void suggestFirstRow();
    QString fileColumnName(int index) const;
    QWidget* buildQuestions();
    void enableImport();

    const ScheduleImport::Table& m_table;
    const ScheduleTables& m_schedules;
    QComboBox* m_schedule;
    QSpinBox* m_location;
    QSpinBox* m_firstRow;
    QCheckBox* m_header;
    QLabel* m_rowsLabel;
    QGridLayout* m_columns;
    QList<QComboBox*> m_choices; // by schedule column; nullptr for a computed one
    QTableWidget* m_preview;
    QList<QButtonGroup*> m_answers; // by question: button id 0 the thousands reading, 1 the decimal one
    QPushButton* m_import = nullptr;
    int m_fileColumns = 0;
};
