#include "engine/YearComparison.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "model/ComputationGrid.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <QHash>
#include <QStringList>
#include <cstdlib>

namespace YearComparison {

namespace {

using ReturnReview::Finding;
using ReturnReview::Rule;
using ReturnReview::Severity;
using namespace ScheduleAColumn;

// Takes an amount already in whole dollars and prefixes a dollar sign.
QString dollars(qint64 amount)
{
    return QLatin1Char('$') + Money::formatWholeDollars(amount);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Text compared as a preparer reads it: blanks and letter case aside.
QString plain(QStringView text)
{
    // Example: "  Oak   Desk " and "oak desk" compare equal.
    return text.toString().simplified().toCaseFolded();
}

// One Schedule A row with something in it.
struct Row {
    int location = 0;
    int row = 0;
    QString description;
    QString date;
    QString category;
    QString rate;
    ScheduleARow values;

    // The fields are joined by a newline, which simplified text cannot hold, so description and
    // date can never run together into another row's key.
    QString key() const { return plain(description) + QLatin1Char('\n') + plain(date); }
    // "Desk acquired 06-2013".
    QString name() const
    {
        // An empty description reads as (no description), and an empty date leaves out the
        // acquired part.
        const QString what = description.isEmpty() ? QStringLiteral("(no description)") : quoted(description);
        return date.isEmpty() ? what : what + QStringLiteral(" acquired ") + date;
    }
};

// Walks every location's Schedule A rows; a row is kept when its description or its original cost
// cell is not blank.
std::vector<Row> scheduleARows(const ReturnFields& fields)
{
    std::vector<Row> rows;
    for (int location = 1; location <= LocationCount; ++location) {
        const ConstLocationSchedules schedules(fields.schedules, location);
        for (int r = 1; r <= ConstLocationSchedules::rows(Schedule::A); ++r) {
            const auto text = [&](int column) { return schedules.cell(Schedule::A, r, column).trimmed().toString(); };
            Row row{location, r, text(TypeOfProperty), text(DateAcquired), text(Category), text(Rate), {}};
            if (row.description.isEmpty() && text(OriginalCost).isEmpty())
                continue;
            // Only kept rows are parsed; the parsed values give cost and rate as numbers for the
            // comparisons.
            row.values = ScheduleARow::read(fields.schedules.sheet(Schedule::A), schedules.storedRow(Schedule::A, r));
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

qint64 totalCostCents(const std::vector<Row>& rows)
{
    qint64 total = 0;
    for (const Row& row : rows)
        total += row.values.costCents();
    return total;
}

bool locationInUse(const ReturnFields& fields, int location)
{
    const ConstLocationSchedules schedules(fields.schedules, location);
    // A location with no rows still counts as in use when it has a second address line, or a first
    // line other than the default first-location address.
    if (schedules.hasRows())
        return true;
    const QStringView line1 = schedules.addressLine(AddressLine1).trimmed();
    const QStringView line2 = schedules.addressLine(AddressLine2).trimmed();
    return !line2.isEmpty() || (!line1.isEmpty() && line1 != defaultFirstLocationAddress());
}

QString addressOf(const ReturnFields& fields, std::initializer_list<Field> parts)
{
    QStringList texts;
    for (Field f : parts)
        if (const QString text = fields.text(f).simplified(); !text.isEmpty())
            texts << text;
    // Empty parts are skipped, so a missing part leaves no doubled comma.
    return texts.join(QStringLiteral(", "));
}

class Comparer {
public:
    Comparer(const ReturnFields& thisYear, const ReturnFields& lastYear) : m_now(thisYear), m_then(lastYear) {}

    std::vector<Finding> run()
    {
        locations();
        // Runs before totalCost: a missing row explains a lower total, so that finding is not
        // made.
        const bool rowMissing = scheduleA();
        totalCost(rowMissing);
        page2Line(ComputationRow::Line6, 6);
        page2Line(ComputationRow::Line9, 9);
        identity();
        return std::move(m_found);
    }

private:
    void add(Rule rule, const QString& sentence, ReturnReview::Place place)
    {
        m_found.push_back({rule, Severity::Warning, sentence, std::move(place)});
    }

    void locations()
    {
        for (int location = 1; location <= LocationCount; ++location) {
            // Reported only for a location used last year and unused now; a location new this year
            // is not a finding.
            if (!locationInUse(m_then, location) || locationInUse(m_now, location))
                continue;
            const QString address =
                ConstLocationSchedules(m_then.schedules, location).addressLine(AddressLine1).trimmed().toString();
            add(Rule::LastYearLocationGone,
                QStringLiteral("Location %1%2 had schedule rows or an address last year; this year it has neither.")
                    .arg(location)
                    .arg(address.isEmpty() ? QString() : QStringLiteral(" (") + address + QLatin1Char(')')),
                ReturnReview::locationAddressPlace(location));
        }
    }

    // Last year's rows matched to this year's by description and date
    // acquired, else by their place when the description is the same there.
    // True when a row of last year is missing.
    bool scheduleA()
    {
        const std::vector<Row> now = scheduleARows(m_now);
        // Maps each key to the indices of this year's rows not yet paired; identical keys queue
        // up, so duplicate rows pair off in order.
        QHash<QString, QList<qsizetype>> unmatched;
        for (qsizetype i = 0; i < qsizetype(now.size()); ++i)
            unmatched[now[size_t(i)].key()].append(i);
        const std::vector<Row> before = scheduleARows(m_then);
        std::vector<const Row*> missing;
        for (const Row& then : before) {
            // operator[] gives an empty list for a key this year lacks, which counts as no match.
            QList<qsizetype>& same = unmatched[then.key()];
            if (same.isEmpty()) {
                missing.push_back(&then);
                continue;
            }
            // takeFirst uses up the match, so a row of this year pairs with at most one row of
            // last year.
            changed(then, now[size_t(same.takeFirst())]);
        }
        bool anyMissing = false;
        for (const Row* then : missing) {
            // Second chance: the same location and row with the same description, meaning the date
            // changed. The index comes from the pointer's offset into now, and removeOne fails
            // when that row was already paired by key, so the old row stays missing.
            const Row* there = rowAt(now, then->location, then->row);
            if (there && plain(there->description) == plain(then->description) &&
                unmatched[there->key()].removeOne(there - now.data())) {
                changed(*then, *there);
                continue;
            }
            anyMissing = true;
            add(Rule::LastYearRowMissing,
                QStringLiteral("Last year's Schedule A row %1 (location %2, row %3, original cost %4) is not on this "
                               "return: disposed of?")
                    .arg(then->name())
                    .arg(then->location)
                    .arg(then->row)
                    .arg(Money::formatCents(then->values.costCents())),
                ReturnReview::scheduleCellPlace(Schedule::A, then->location, then->row, TypeOfProperty));
        }
        return anyMissing;
    }

    static const Row* rowAt(const std::vector<Row>& rows, int location, int row)
    {
        for (const Row& r : rows)
            if (r.location == location && r.row == row)
                return &r;
        return nullptr;
    }

    void changed(const Row& then, const Row& now)
    {
        QStringList changes;
        // The finding points at the first differing column, checked in the order cost, date,
        // category, rate.
        int column = 0;
        const auto note = [&](bool differs, const char* what, const QString& was, const QString& is, int at) {
            if (!differs)
                return;
            changes << QStringLiteral("%1 %2 last year, %3 now").arg(QLatin1String(what), was, is);
            if (column == 0)
                column = at;
        };
        // Cost and rate compare as parsed numbers while date and category compare as plain text,
        // so only a real change of value counts.
        note(then.values.costCents() != now.values.costCents(), "original cost",
             Money::formatCents(then.values.costCents()), Money::formatCents(now.values.costCents()), OriginalCost);
        note(plain(then.date) != plain(now.date), "date acquired", then.date, now.date, DateAcquired);
        note(plain(then.category) != plain(now.category), "category", then.category, now.category, Category);
        note(then.values.rateHundredths() != now.values.rateHundredths(), "rate", then.rate, now.rate, Rate);
        if (changes.isEmpty())
            return;
        add(Rule::LastYearRowChanged,
            QStringLiteral("Schedule A row %1 carried from last year changed: %2.")
                .arg(then.name(), changes.join(QStringLiteral("; "))),
            ReturnReview::scheduleCellPlace(Schedule::A, now.location, now.row, column));
    }

    void totalCost(bool rowMissing)
    {
        const qint64 now = totalCostCents(scheduleARows(m_now));
        const qint64 then = totalCostCents(scheduleARows(m_then));
        // Only a drop counts, and only when every row of last year was matched.
        if (rowMissing || now >= then)
            return;
        add(Rule::LastYearCostLower,
            QStringLiteral("Schedule A's total original cost is %1, lower than last year's %2, though no row of last "
                           "year was removed.")
                .arg(dollars(Money::centsToWholeDollars(now)), dollars(Money::centsToWholeDollars(then))),
            ReturnReview::scheduleCellPlace(Schedule::A, 1, 1, OriginalCost));
    }

    void page2Line(int row, int line)
    {
        // Column B of the page-2 row in whole dollars, read from both returns.
        const qint64 now = Money::wholeDollars(m_now.grdComputationOfPPT.cell(row, ComputationColumn::B));
        const qint64 then = Money::wholeDollars(m_then.grdComputationOfPPT.cell(row, ComputationColumn::B));
        // Skipped while the change is at most NotableLineChangePercent percent of last year's
        // value; cross-multiplying keeps the test in integers. With last year at 0, any change is
        // reported.
        if (std::llabs(now - then) * 100 <= std::llabs(then) * NotableLineChangePercent)
            return;
        QString sentence =
            QStringLiteral("Line %1 of page 2 is %2 against %3 last year").arg(line).arg(dollars(now), dollars(then));
        // The percent is shown only when last year is not 0. Example: 200 last year and 150 now
        // gives "(-25 %)"; a rise gets an explicit plus.
        if (then != 0)
            sentence += QStringLiteral(" (%1%2 %)")
                            .arg(now > then ? QStringLiteral("+") : QString())
                            .arg(qRound64(double(now - then) * 100 / double(then)));
        add(Rule::LastYearLineChanged, sentence + QLatin1Char('.'), ReturnReview::page2LinePlace(row, line));
    }

    void identity()
    {
        const auto compareText = [this](const char* what, const QString& now, const QString& then, Field f,
                                        const char* label) {
            if (plain(now) == plain(then))
                return;
            add(Rule::LastYearIdentityChanged,
                QStringLiteral("The %1 is %2; last year it was %3.")
                    .arg(QLatin1String(what), now.isEmpty() ? QStringLiteral("empty") : quoted(now),
                         then.isEmpty() ? QStringLiteral("empty") : quoted(then)),
                ReturnReview::fieldPlace(f, label));
        };
        compareText("business name", m_now.text(Field::Page1_txtName).simplified(),
                    m_then.text(Field::Page1_txtName).simplified(), Field::Page1_txtName, "business name");
        // Only digits compare, so "12-3456789" and "123456789" match.
        const auto digits = [](const QString& id) {
            QString only;
            for (QChar c : id)
                if (c.isDigit())
                    only += c;
            return only;
        };
        compareText("FEIN/SSN", digits(m_now.text(Field::Page1_TaxpayerIDNo)),
                    digits(m_then.text(Field::Page1_TaxpayerIDNo)), Field::Page1_TaxpayerIDNo,
                    "taxpayer identification number");
        // Each address is its non-empty parts joined, then compared through plain, so case and
        // blanks do not matter.
        const std::initializer_list<Field> principal{Field::Page1_txtPrincipalDCBusinessAddress,
                                                     Field::Page1_txtBusinessAddress2, Field::Page1_txtBusinessCity,
                                                     Field::Page1_txtBusinessState, Field::Page1_txtZipCode2};
        const std::initializer_list<Field> mailing{Field::Page1_txtMailingAddress, Field::Page1_txtMailingAddress2,
                                                   Field::Page1_txtCity, Field::Page1_txtState,
                                                   Field::Page1_txtZipCode1};
        compareText("principal DC business address", addressOf(m_now, principal), addressOf(m_then, principal),
                    Field::Page1_txtPrincipalDCBusinessAddress, "principal DC business address");
        compareText("mailing address", addressOf(m_now, mailing), addressOf(m_then, mailing),
                    Field::Page1_txtMailingAddress, "mailing address");
    }

    const ReturnFields& m_now;
    const ReturnFields& m_then;
    std::vector<Finding> m_found;
};

} // namespace

std::vector<Finding> compare(const ReturnFields& thisYear, const ReturnFields& lastYear)
{
    return Comparer(thisYear, lastYear).run();
}

} // namespace YearComparison
