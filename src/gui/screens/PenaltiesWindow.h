#pragma once

#include "engine/PenaltiesAndInterest.h"

#include <QDialog>

class ClientReturn;
class Clock;
class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableWidget;
class TaxEngine;

// "Penalties and Interest": lines 12 and 13 of page 2 for a late return,
// with the working month by month and the interest period by period. The
// inputs start from the return and today each time the window is shown;
// "Fill lines 12 and 13" enters the amounts on page 2 through the engine.
class PenaltiesWindow : public QDialog {
    Q_OBJECT

public:
    PenaltiesWindow(ClientReturn& clientReturn, TaxEngine& engine, const Clock& clock, QWidget* parent = nullptr);

    // The inputs from the return and today's date.
    void resetInputs();
    const PenaltiesAndInterest::Result& result() const { return m_result; }
    // "Fill lines 12 and 13".
    void fill();

Q_SIGNALS:
    // Lines 12 and 13 were filled: page 2 shows them and the totals.
    void linesFilled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PenaltiesAndInterest::Inputs inputs() const;
    void recompute();
    void showMonths();
    void showInterest();

    ClientReturn& m_return;
    TaxEngine& m_engine;
    const Clock& m_clock;
    PenaltiesAndInterest::Result m_result;
    QDateEdit* m_filed = nullptr;
    QDateEdit* m_paid = nullptr;
    QCheckBox* m_extension = nullptr;
    QSpinBox* m_tax = nullptr;
    QSpinBox* m_paidByDue = nullptr;
    QLabel* m_dueDates = nullptr;
    QTableWidget* m_months = nullptr;
    QTableWidget* m_interest = nullptr;
    QLabel* m_totals = nullptr;
};
