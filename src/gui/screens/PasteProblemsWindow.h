#pragma once

#include "engine/SchedulePaste.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTableWidget;

// The cells of a paste or an import that could not be entered as they came,
// listed together after it: row, column, what was pasted and why. "Go to"
// (or a double click) makes the listed cell the grid's active cell; the
// window stays open beside the schedules.
class PasteProblemsWindow : public QDialog {
    Q_OBJECT

public:
    explicit PasteProblemsWindow(QWidget* parent = nullptr);

    // Shows the outcome of a paste into the schedule of a location.
    void showOutcome(Schedule s, int location, const SchedulePaste::Outcome& outcome);

    QTableWidget* table() const { return m_table; }
    // Where the window goes each time it opens (beside the main window).
    void setPlacement(std::function<void(QWidget*)> place) { m_place = std::move(place); }

Q_SIGNALS:
    void goTo(Schedule s, int location, int row, int column);

private:
    void goToSelected();

    QLabel* m_summary;
    QTableWidget* m_table;
    Schedule m_schedule = Schedule::A;
    int m_location = 1;
    std::vector<SchedulePaste::Problem> m_problems;
    std::function<void(QWidget*)> m_place;
};
