#include "print/PrintForms.h"

#include "print/PrintFailure.h"

bool PrintExtensionWorksheet(PrintSurface&, const ReturnFields&, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing extensions."), [] {});
}

bool PrintExtensionInstructions(PrintSurface&, const ReturnFields&, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing extensions."), [] {});
}
