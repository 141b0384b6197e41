#include "gui/screens/PenaltiesWindow.h"

#include "gui/widgets/MaskedEdit.h"

#include "model/ClientReturn.h"
#include "model/Clock.h"
#include "model/Edition.h"
#include "model/Money.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace P = PenaltiesAndInterest;

namespace {

// The same format writes dates into the masked edits and reads them back in inputs(), so the two
// always agree.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");

MaskedEdit* dateEdit(const char* name)
{
    auto* edit = new MaskedEdit(Mask::Date);
    edit->setObjectName(QString::fromLatin1(name));
    // At most twice the width of the empty date mask.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(Masks::emptyText(Mask::Date)) * 2);
    return edit;
}

QSpinBox* dollarBox(const char* name)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    // Whole dollars only. The top of the range stays within a spin box's int.
    box->setRange(0, 999'999'999);
    box->setPrefix(QStringLiteral("$"));
    box->setGroupSeparatorShown(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// A read-only table with no selection; columns fit their contents and the last one takes the
// remaining width.
QTableWidget* table(const char* name, const QStringList& headings)
{
    auto* t = new QTableWidget(0, static_cast<int>(headings.size()));
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(headings);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void setRow(QTableWidget* t, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // The first column is centred and every other column is right-aligned, as amounts are.
        item->setTextAlignment(column == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(row, column, item);
    }
}

QString percent(int value)
{
    return QString::number(value) + QStringLiteral(" %");
}

QString money(qint64 cents)
{
    return QLatin1Char('$') + Money::formatCents(cents);
}

// "$100.00 (2 month(s) late, 5 % a month, cap 25 %)", or "$250.00 (5 of 12
// month(s) late counted, 5 % a month, cap 25 % reached)": an addition counts
// each month until its cap is reached; later months add nothing.
QString addition(qint64 cents, int monthsLate, int monthsCounted, int percentCounted, int percentPerMonth,
                 int capPercent)
{
    const QString amount = money(cents);
    if (monthsLate == 0)
        return amount + QStringLiteral(" (not late)");
    // The cap counts as reached once the counted percent meets it. The "x of y counted" form is
    // used only when the cap is reached with fewer counted months than late ones. The "%" before
    // %5 is the sign after the cap, and %5 takes " reached" or nothing.
    const bool capReached = percentCounted >= capPercent;
    const QString months = capReached && monthsCounted < monthsLate
                               ? QStringLiteral("%1 of %2 month(s) late counted").arg(monthsCounted).arg(monthsLate)
                               : QStringLiteral("%1 month(s) late").arg(monthsLate);
    return QStringLiteral("%1 (%2, %3 % a month, cap %4 %%5)")
        .arg(amount, months, QString::number(percentPerMonth), QString::number(capPercent),
             capReached ? QStringLiteral(" reached") : QString());
}

} // namespace

PenaltiesWindow::PenaltiesWindow(ClientReturn& clientReturn, TaxEngine& engine, const Clock& clock, QWidget* parent)
    : QDialog(parent), m_return(clientReturn), m_engine(engine), m_clock(clock)
{
    setObjectName(QStringLiteral("frmPenalties"));
    setWindowTitle(QStringLiteral("Penalties and Interest"));

    m_filed = dateEdit("dtFiled");
    m_paid = dateEdit("dtPaid");
    m_extension = new QCheckBox(QStringLiteral("An extension request FP-129A was filed"));
    m_extension->setObjectName(QStringLiteral("chkExtension"));
    m_tax = dollarBox("txtTax");
    m_paidByDue = dollarBox("txtPaidByDueDate");
    m_dueDates = new QLabel;
    m_dueDates->setObjectName(QStringLiteral("lblDueDates"));
    m_dueDates->setWordWrap(true);

    auto* inputs = new QGroupBox(QStringLiteral("The return"));
    auto* form = new QFormLayout(inputs);
    form->addRow(QStringLiteral("Date the return is filed:"), m_filed);
    form->addRow(QStringLiteral("Date the tax is paid:"), m_paid);
    form->addRow(QString(), m_extension);
    form->addRow(QStringLiteral("Tax (line 9):"), m_tax);
    form->addRow(QStringLiteral("Tax paid by the due date (line 10):"), m_paidByDue);
    form->addRow(QString(), m_dueDates);

    auto* rules = new QLabel(P::choicesText());
    rules->setObjectName(QStringLiteral("lblRules"));
    rules->setWordWrap(true);
    rules->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* rulesBox = new QGroupBox(QStringLiteral("How the amounts are computed"));
    auto* rulesLayout = new QVBoxLayout(rulesBox);
    rulesLayout->addWidget(rules);

    m_months = table("tblMonths", {QStringLiteral("Month"), QStringLiteral("From"), QStringLiteral("To"),
                                   QStringLiteral("Failure to file"), QStringLiteral("Failure to pay"),
                                   QStringLiteral("File amount"), QStringLiteral("Pay amount")});
    m_interest = table("tblInterest",
                       {QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Days"),
                        QStringLiteral("Days in year"), QStringLiteral("Balance before"), QStringLiteral("Interest")});
    m_totals = new QLabel;
    m_totals->setObjectName(QStringLiteral("lblTotals"));
    m_totals->setWordWrap(true);
    QFont bold = m_totals->font();
    bold.setBold(true);
    m_totals->setFont(bold);

    m_fill = new QPushButton(QStringLiteral("&Fill lines 12 and 13"));
    m_fill->setObjectName(QStringLiteral("cmdFill"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_fill);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs);
    layout->addWidget(new QLabel(QStringLiteral("Additions to tax, month by month after the payment due date:")));
    layout->addWidget(m_months, 2);
    layout->addWidget(new QLabel(QStringLiteral("Interest, compounded daily:")));
    layout->addWidget(m_interest, 1);
    layout->addWidget(m_totals);
    layout->addWidget(rulesBox);
    layout->addLayout(buttons);
    resize(900, 820);

    // Every input sends a change straight to recompute, so the result and the Fill button always
    // match what is on screen.
    for (MaskedEdit* edit : {m_filed, m_paid})
        connect(edit, &MaskedEdit::valueChanged, this, &PenaltiesWindow::recompute);
    for (QSpinBox* box : {m_tax, m_paidByDue})
        connect(box, &QSpinBox::valueChanged, this, &PenaltiesWindow::recompute);
    connect(m_extension, &QCheckBox::toggled, this, &PenaltiesWindow::recompute);
    connect(m_fill, &QPushButton::clicked, this, &PenaltiesWindow::fill);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Runs last, once every widget is made and connected.
    resetInputs();
}

void PenaltiesWindow::showEvent(QShowEvent* event)
{
    // Showing the window again discards the edits from its last opening and starts from the
    // record's current values.
    resetInputs();
    QDialog::showEvent(event);
}

void PenaltiesWindow::resetInputs()
{
    const P::Inputs start = P::defaults(m_return.fields(), m_clock.today());
    // The blockers keep each of the five sets below from running recompute on its own; the single
    // call at the end does the work.
    const QSignalBlocker quietFiled(m_filed);
    const QSignalBlocker quietPaid(m_paid);
    const QSignalBlocker quietExtension(m_extension);
    const QSignalBlocker quietTax(m_tax);
    const QSignalBlocker quietPaidByDue(m_paidByDue);
    m_filed->setValue(start.filed.toString(DateFormat));
    m_paid->setValue(start.paid.toString(DateFormat));
    m_extension->setChecked(start.extension);
    m_unreadableExtension = P::unreadableExtensionText(m_return.fields());
    // Amounts are clamped into the spin box's range. For example, a tax of 1,500,000,000 shows as
    // 999,999,999, and a negative amount shows as 0.
    m_tax->setValue(static_cast<int>(std::clamp<qint64>(start.taxDollars, 0, m_tax->maximum())));
    m_paidByDue->setValue(static_cast<int>(std::clamp<qint64>(start.paidByDueDateDollars, 0, m_paidByDue->maximum())));
    recompute();
}

QString PenaltiesWindow::datesProblem() const
{
    // Gives the filed date's problem first, then the paid date's; the result is empty only when
    // both dates pass.
    for (const MaskedEdit* edit : {m_filed, m_paid}) {
        if (QString problem = P::dateProblemText(edit->value()); !problem.isEmpty())
            return problem;
    }
    return {};
}

std::optional<P::Inputs> PenaltiesWindow::inputs() const
{
    // Returns nothing when either date has a problem, so fromString below only ever reads dates
    // that passed the check.
    if (!datesProblem().isEmpty())
        return std::nullopt;
    P::Inputs in;
    in.filed = QDate::fromString(m_filed->value(), DateFormat);
    in.paid = QDate::fromString(m_paid->value(), DateFormat);
    in.extension = m_extension->isChecked();
    in.taxDollars = m_tax->value();
    in.paidByDueDateDollars = m_paidByDue->value();
    return in;
}

void PenaltiesWindow::recompute()
{
    const std::optional<P::Inputs> in = inputs();
    m_fill->setEnabled(in.has_value());
    // Unreadable inputs give an empty Result, so both tables empty out and the totals line shows
    // the date problem instead.
    m_result = in ? P::compute(*in) : P::Result{};
    if (!in) {
        m_dueDates->setText(m_unreadableExtension);
        showMonths();
        showInterest();
        m_totals->setText(datesProblem());
        return;
    }
    // Pieces that have nothing to say are empty strings; they are removed before the join, so no
    // doubled spaces appear.
    QStringList dueDates{m_unreadableExtension, P::extensionText(m_result), P::latenessText(m_result),
                         QStringLiteral("Unpaid tax: %1.").arg(money(m_result.unpaidCents))};
    dueDates.removeAll(QString());
    m_dueDates->setText(dueDates.join(QLatin1Char(' ')));
    showMonths();
    showInterest();
    // Counts the months that added a percentage and sums those percentages for each addition. For
    // example, at 5 % a month with a 25 % cap and 7 months late, five months add 5 % each, giving
    // 5 months and 25 %, so the text reads "5 of 7 month(s) late counted … cap 25 % reached".
    int fileMonths = 0;
    int filePercent = 0;
    int payMonths = 0;
    int payPercent = 0;
    for (const P::Month& m : m_result.months) {
        fileMonths += m.filePercent > 0 ? 1 : 0;
        filePercent += m.filePercent;
        payMonths += m.payPercent > 0 ? 1 : 0;
        payPercent += m.payPercent;
    }
    m_totals->setText(
        QStringLiteral(
            "Line 12, penalties: $%1 = failure to file %2 + failure to pay %3.\nLine 13, interest: $%4 (%5).")
            .arg(Money::formatWholeDollars(m_result.line12Dollars),
                 addition(m_result.failureToFileCents, m_result.monthsFiledLate, fileMonths, filePercent,
                          Edition::FailureToFilePercentPerMonth, Edition::FailureToFileCapPercent),
                 addition(m_result.failureToPayCents, m_result.monthsPaidLate, payMonths, payPercent,
                          Edition::FailureToPayPercentPerMonth, Edition::FailureToPayCapPercent),
                 Money::formatWholeDollars(m_result.line13Dollars), money(m_result.interestCents)));
}

void PenaltiesWindow::showMonths()
{
    // The row count follows the kept result, so an empty result clears the table.
    m_months->setRowCount(static_cast<int>(m_result.months.size()));
    int row = 0;
    for (const P::Month& m : m_result.months) {
        // A month that added nothing shows "-" rather than "0 %".
        setRow(m_months, row++,
               {QString::number(m.number), m.first.toString(DateFormat), m.last.toString(DateFormat),
                m.filePercent == 0 ? QStringLiteral("-") : percent(m.filePercent),
                m.payPercent == 0 ? QStringLiteral("-") : percent(m.payPercent), money(m.fileCents),
                money(m.payCents)});
    }
}

void PenaltiesWindow::showInterest()
{
    // One row for each interest period of the kept result, showing dates, day counts, the balance
    // before the period and the interest it added.
    m_interest->setRowCount(static_cast<int>(m_result.interest.size()));
    int row = 0;
    for (const P::InterestPeriod& period : m_result.interest)
        setRow(m_interest, row++,
               {period.first.toString(DateFormat), period.last.toString(DateFormat), QString::number(period.days),
                QString::number(period.daysInYear), money(period.balanceBeforeCents), money(period.cents)});
}

void PenaltiesWindow::fill()
{
    // Nothing is written while the dates cannot be read. Otherwise m_result is the result of the
    // last recompute, which every input change has already run.
    if (!inputs())
        return;
    // The lines are written through the engine, and only then is the return marked changed and the
    // signal sent.
    P::fillLines(m_engine, m_result);
    m_return.MarkChanged();
    Q_EMIT linesFilled();
}
