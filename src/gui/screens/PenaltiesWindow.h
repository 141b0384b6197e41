#pragma once

#include "engine/PenaltiesAndInterest.h"

#include <QDialog>

#include <optional>

class ClientReturn;
class Clock;
class QCheckBox;
class MaskedEdit;
class QPushButton;
class QLabel;
class QSpinBox;
class QTableWidget;
class TaxEngine;

// "Penalties and Interest": lines 12 and 13 of page 2 for a late return,
// with the working month by month and the interest period by period. The
// inputs start from the return and today each time the window is shown; the
// dates are masked fields typed as every date of the program is, and a date
// that is not a calendar date of the years the calculator takes is refused
// with the reason in the totals line;
// "Fill lines 12 and 13" enters the amounts on page 2 through the engine.
class PenaltiesWindow : public QDialog {
    Q_OBJECT

public:
    PenaltiesWindow(ClientReturn& clientReturn, TaxEngine& engine, const Clock& clock, QWidget* parent = nullptr);

    // The inputs from the return and today's date.
    void resetInputs();
    // "Fill lines 12 and 13".
    void fill();

Q_SIGNALS:
    // Lines 12 and 13 were filled: page 2 shows them and the totals.
    void linesFilled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Why the typed dates cannot be computed; empty when both are taken.
    QString datesProblem() const;
    // The inputs, or nothing while a date is not taken.
    std::optional<PenaltiesAndInterest::Inputs> inputs() const;
    void recompute();
    void showMonths();
    void showInterest();

    ClientReturn& m_return;
    TaxEngine& m_engine;
    const Clock& m_clock;
    PenaltiesAndInterest::Result m_result;
    MaskedEdit* m_filed = nullptr;
    MaskedEdit* m_paid = nullptr;
    QCheckBox* m_extension = nullptr;
    QSpinBox* m_tax = nullptr;
    QSpinBox* m_paidByDue = nullptr;
    QLabel* m_dueDates = nullptr;
    // Said when the notes' extension date cannot be read, from the last reset.
    QString m_unreadableExtension;
    QTableWidget* m_months = nullptr;
    QTableWidget* m_interest = nullptr;
    QLabel* m_totals = nullptr;
    QPushButton* m_fill = nullptr;
};
