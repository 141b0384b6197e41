#include "print/PrintForms.h"

#include "print/PrintFailure.h"

bool PrintSchedules(PrintSurface&, const ReturnFields&, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing schedules."), [] {});
}
