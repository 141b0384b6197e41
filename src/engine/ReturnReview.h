#pragma once

#include "model/FieldTable.h"
#include "model/ScheduleTables.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class ReturnFields;

// The review of a return before it is printed: every finding on it, each
// with its severity, a sentence for the preparer and the place on the screens
// where it is fixed.
namespace ReturnReview {

enum class Severity {
    Error,    // the tax office will reject or mis-assess the return
    Warning,  // probably wrong
    Reminder, // something to attach or to do
};

enum class Screen { Page1, Page2, Schedules, Extension, Notes };

// Where "Go to" lands: a field of the record, or a cell of a grid (for the
// schedules, the location whose grid shows it).
struct Place {
    Screen screen = Screen::Page1;
    // The control's name: a field's, a grid's ("grdComputationOfPPT",
    // "grdScheduleA") or "frmLocation" for the location window's address.
    QString control;
    std::optional<Schedule> schedule;
    int location = 0;
    int row = 0;
    int column = 0;
    QString label; // "Page 2, line 12", "Location 2, Schedule A, row 3"

    bool isCell() const { return row > 0; }
};

// What was found: a short code that names the rule, for scripts and tests.
enum class Rule {
    TaxpayerIdMissing,
    IdKindUnmarked,
    BusinessNameMissing,
    AddressMissing,
    AddressIncomplete,
    ScheduleARowNotComputed,
    ScheduleARateZero,
    ScheduleADepreciationTypedOver,
    LocationRowsWithoutAddress,
    LocationAddressWithoutRows,
    SmallReturnMarkedWrongly,
    SmallReturnNotMarked,
    AmountPaidDiffers,
    BalanceSheetToAttach,
    QuestionDUnanswered,
    QuestionDSchedulesEmpty,
    QuestionEUnanswered,
    TenantListToAttach,
    SignatureTitleMissing,
    SignatureDateMissing,
    PreparerPtinMissing,
    ExtensionLine1Differs,
    ExtensionCopyToAttach,
    ExtensionWithoutPayment,
    LatePenaltiesMissing,
    // Compared with last year's return of the client.
    LastYearLocationGone,
    LastYearRowMissing,
    LastYearRowChanged,
    LastYearCostLower,
    LastYearLineChanged,
    LastYearIdentityChanged,
};

// The return's own findings, or those of its comparison with last year's
// return, listed after them.
enum class Section { Return, ComparedWithLastYear };

struct Finding {
    Rule rule;
    Severity severity;
    QString sentence;
    Place place;
    Section section = Section::Return;
};

// Every finding on the return: errors, then warnings, then reminders, each in
// the order of the screens. `today` is the day the return is taken to be
// filed and paid.
std::vector<Finding> review(const ReturnFields& fields, QDate today);
// The same, followed by the section "Compared with last year" when last
// year's return of the same client is given.
std::vector<Finding> review(const ReturnFields& fields, QDate today, const ReturnFields* lastYear);

qsizetype errorCount(const std::vector<Finding>& findings);

// How many findings of each severity review() finds, without making their
// sentences: quick enough for a list of every client's return.
struct Counts {
    qsizetype errors = 0;
    qsizetype warnings = 0;
    qsizetype reminders = 0;
};
Counts count(const ReturnFields& fields, QDate today);

// "error", "warning", "reminder".
QString severityName(Severity severity);
// "taxpayer-id-missing".
QString ruleName(Rule rule);
// "Page 1", "Page 2", "Schedules", "Extension", "Preparation Notes".
QString screenName(Screen screen);
// "Compared with last year".
QString sectionName(Section section);
// "2 errors, 1 warning, no reminders".
QString summary(const std::vector<Finding>& findings);

// The places findings name.
Place fieldPlace(Field f, const char* label);
Place page2LinePlace(int row, int line);
Place scheduleCellPlace(Schedule s, int location, int row, int column);
Place locationAddressPlace(int location);

} // namespace ReturnReview
