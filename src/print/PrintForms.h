#pragma once

// The printed forms, one routine per form. Conventions every routine keeps:
//
// - Signature: bool PrintXxx(PrintSurface&, const ReturnFields&, Interaction&).
//   The routine only reads the return. The caller (the print job) starts and
//   ends the sheet: it calls newPage() after each routine and ends the
//   document.
// - Units: the surface works in millimetres from the printable area's
//   top-left corner; fonts in points. Forms given in sheet millimetres build a
//   PageCalibration from the surface at their start and draw through it
//   (cal.x(), cal.y(), or the steps of DrawingSteps.h that take it). The
//   schedules and the notes use surface positions directly.
// - Fonts: labels in LabelFont ("Arial"), data in DataFont ("Courier New");
//   each routine sets name, size and weight before its first text and turns
//   italic and underline off after using them. Label tables are FormText
//   arrays printed with printFormTexts(); years, form codes, addresses and the
//   web address come from Edition.
// - Rules: drawRule() (n/600 inch through the calibration) or setDrawWidth()
//   with device pixels and line().
// - Failures: the whole drawing runs inside printPage(ui, sentence, ...),
//   which catches a PrintFailure thrown by the surface, shows the
//   "Print Error" message ending with the page's sentence and returns false.
//   True means the page was drawn whole.

class Interaction;
class PrintSurface;
class ReturnFields;

bool PrintReturnPage1(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
bool PrintReturnPage2(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
// Every location's attachment pages.
bool PrintSchedules(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
// The two sheets of the extension request; the job starts a new page between
// them.
bool PrintExtensionWorksheet(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
bool PrintExtensionInstructions(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
bool PrintPaymentVoucher(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
// The preparation notes, on as many sheets as they need.
bool PrintPrepNotes(PrintSurface& surface, const ReturnFields& fields, Interaction& ui);
