#include "print/PrintForms.h"

#include "print/PrintFailure.h"

bool PrintPrepNotes(PrintSurface&, const ReturnFields&, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing general notes page."), [] {});
}
