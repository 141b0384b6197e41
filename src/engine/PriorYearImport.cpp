#include "engine/PriorYearImport.h"

#include "engine/LocationSchedules.h"
#include "engine/RollForward.h"
#include "engine/TaxEngine.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <span>
#include <utility>

namespace {

using F = Field;

// What carries into the new year, group by group in the order the import
// fills them. Everything else stays as a new return has it.
constexpr Field CarriedNotes[] = {F::NoteGeneral_txtGeneralNotes};

constexpr Field CarriedExtension[] = {F::Extension_TaxpayerIDNo,
                                      F::Extension_chkFEIN,
                                      F::Extension_chkSSN,
                                      F::Extension_mskFedEmployerIDNo,
                                      F::Extension_mskSSN,
                                      F::Extension_txtPrincipalDCBusinessAddress,
                                      F::Extension_txtBusinessAddress2,
                                      F::Extension_txtBusinessCity,
                                      F::Extension_txtBusinessState,
                                      F::Extension_txtZipCode2,
                                      F::Extension_txtZipCode2plus4,
                                      F::Extension_chkFP31,
                                      F::Extension_chkFP32,
                                      F::Extension_chkFP33,
                                      F::Extension_chkFP34,
                                      F::Extension_txtPrintName,
                                      F::Extension_mskDayTimePhone,
                                      F::Extension_txtFirmName,
                                      F::Extension_txtAddress,
                                      F::Extension_chkPowerOfAttorney,
                                      F::Extension_mskPreparerFEIN,
                                      F::Extension_txtPreparerPTIN,
                                      F::Extension_mskPreparerSSN,
                                      F::Extension_mskDayTimePhonePreparer};

constexpr Field CarriedPage1[] = {F::Page1_TaxpayerIDNo,
                                  F::Page1_chkFEIN,
                                  F::Page1_chkSSN,
                                  F::Page1_mskFedEmployerIDNo,
                                  F::Page1_mskSSN,
                                  F::Page1_txtName,
                                  F::Page1_txtPrincipalDCBusinessAddress,
                                  F::Page1_txtBusinessAddress2,
                                  F::Page1_txtBusinessCity,
                                  F::Page1_txtBusinessState,
                                  F::Page1_txtZipCode2,
                                  F::Page1_txtZipCode2plus4,
                                  F::Page1_txtMailingAddress,
                                  F::Page1_txtMailingAddress2,
                                  F::Page1_txtCity,
                                  F::Page1_txtState,
                                  F::Page1_txtZipCode1,
                                  F::Page1_txtZipCode1plus4,
                                  F::Page1_txtKindofBusiness,
                                  F::Page1_txtNoDCLocation,
                                  F::Page1_txtNoOfRooms,
                                  F::Page1_chkQHTC,
                                  F::Page1_chkBox1,
                                  F::Page1_chkBox2,
                                  F::Page1_chkBox2Yes,
                                  F::Page1_chkBox2No};

constexpr Field CarriedPage2Name[] = {F::Page2_txtTaxPayerName};

constexpr Field CarriedPage2[] = {F::Page2_txtTitle,        F::Page2_mskDayTimePhone,        F::Page2_txtFirmName,
                                  F::Page2_txtAddress,      F::Page2_txtPreparerPTIN,        F::Page2_mskPreparerSSN,
                                  F::Page2_mskPreparerFEIN, F::Page2_mskDayTimePhonePreparer};

void carry(const ReturnFields& from, ReturnFields& to, std::span<const Field> fields)
{
    for (const Field f : fields) {
        switch (fieldDef(f).kind) {
        case FieldKind::Text:
        case FieldKind::Masked: to.setText(f, from.text(f)); break;
        case FieldKind::Check: to.setCheck(f, from.check(f)); break;
        case FieldKind::Option: to.setOption(f, from.option(f)); break;
        }
    }
}

void carryCell(const GridSheet& from, GridSheet& to, int row, int column)
{
    to.setCell(row, column, from.cell(row, column));
}

void carryExtension(const ReturnFields& read, ReturnFields& into)
{
    carry(read, into, CarriedExtension);
    carryCell(read.grdEstimatedCost, into.grdEstimatedCost, EstimatedCostCells::Line1Row,
              EstimatedCostCells::AmountColumn);
    carryCell(read.grdEstimatedCost, into.grdEstimatedCost, EstimatedCostCells::Line3Row,
              EstimatedCostCells::AmountColumn);
    // The extension is filed by the business named on page 1.
    into.setText(F::Extension_txtName, read.text(F::Page1_txtName));
}

// Last year's schedules hold the property still in use; the disposals of
// Schedule C were last year's and are not carried. The tables are moved out
// of `read`, whose other values stay.
void carrySchedules(ReturnFields& read, ReturnFields& into)
{
    ScheduleTables& to = into.schedules;
    ScheduleTables& from = read.schedules;
    for (const Schedule s : {Schedule::A, Schedule::B, Schedule::D1, Schedule::D2})
        to.sheet(s) = std::move(from.sheet(s));
    to.sheet(Schedule::C).clear();
    to.scheduleATotals = std::move(from.scheduleATotals);
    to.scheduleBTotals = std::move(from.scheduleBTotals);
    to.locationAddresses = std::move(from.locationAddresses);
}

// The taxpayer number from the separate FEIN and SSN fields of page 1, when
// filled; the SSN, taken last, wins over the FEIN.
void carryIdentification(const ReturnFields& read, ReturnFields& into)
{
    const auto take = [&](Field number, Mask mask, Field mark, Field otherMark) {
        const QString& text = read.text(number);
        if (text == Masks::emptyText(mask))
            return;
        into.setText(F::Page1_TaxpayerIDNo, Masks::withoutDashes(text));
        into.setOption(mark, true);
        into.setOption(otherMark, false);
    };
    take(F::Page1_mskFedEmployerIDNo, Mask::Fein, F::Page1_chkFEIN, F::Page1_chkSSN);
    take(F::Page1_mskSSN, Mask::Ssn, F::Page1_chkSSN, F::Page1_chkFEIN);
}

void carryComputation(const ReturnFields& read, ReturnFields& into)
{
    for (const int column : {ComputationColumn::A, ComputationColumn::B}) {
        for (int row = ComputationRow::Line1; row <= ComputationRow::Line17; ++row)
            carryCell(read.grdComputationOfPPT, into.grdComputationOfPPT, row, column);
    }
    into.grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, Edition::exclusionText());
}

} // namespace

namespace PriorYearImport {

Interaction::Question question()
{
    return {QStringLiteral("Do you wish to import ") + Edition::priorYearText() + QStringLiteral(" data into ") +
                Edition::programYearText() + QLatin1Char('?'),
            QStringLiteral("Import Prior Year Data?"), Interaction::Buttons::YesNoCancel, Interaction::Icon::Question,
            Interaction::Answer::Cancel};
}

void ImportPriorYearFile(ReturnFields&& read, ReturnFields& into, Interaction& ui, FileLayout layout)
{
    carry(read, into, CarriedNotes);
    carryExtension(read, into);
    carrySchedules(read, into);
    // Last year's files roll forward when a location is in use; the earliest
    // layout is taken as it is.
    const bool rollForward = layout == FileLayout::PriorYear && RollForward::anyLocationHasAddress(into.schedules);
    // The roll-forward writes the totals of the locations that have an address
    // line. When location 1 is one of them, the roll-forward alone brings it
    // to the new valuation date, so that each of its rows is computed and
    // told about once.
    const bool rollsLocationOne = rollForward && ConstLocationSchedules(into.schedules, 1).hasAddress();
    // Location 1 is the one shown: its rows that show a remaining cost come
    // to the new valuation date.
    TaxEngine engine(into, ui);
    if (!rollsLocationOne)
        engine.recomputeRowsWithRemainingCost(1);
    carry(read, into, CarriedPage1);
    carryIdentification(read, into);
    carry(read, into, CarriedPage2Name);
    carryComputation(read, into);
    // Location 1's totals follow its rows, and page 2 the schedules of all
    // ten locations. A location 1 without an address line keeps these totals
    // through the roll-forward, which rolls its recomputed rows a second time.
    if (!rollsLocationOne) {
        engine.recomputeScheduleATotals(1);
        engine.computation().CarryScheduleATotals();
    }
    carry(read, into, CarriedPage2);
    if (rollForward)
        RollForward::RollOverScheduleA(into, ui, engine.computation(), rollsLocationOne);
}

} // namespace PriorYearImport
