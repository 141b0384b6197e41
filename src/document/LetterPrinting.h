#pragma once

#include "document/LetterFields.h"
#include "document/PrintJob.h"
#include "model/LetterKind.h"

#include <QString>

class Interaction;
class PrintSurface;
struct LetterValues;

// Draws `rtf` on the surface inside the letter's margins, starting a new
// sheet each time the text stops fitting the page. The lines break where the
// editor breaks them: the text is laid out at the printed line's width with
// design metrics. Throws the surface's PrintFailure. Returns the sheets drawn.
int drawLetter(PrintSurface& surface, const QString& rtf, const LetterValues& margins);

// The print job's letter step: the stored letter of `kind`, its placeholders
// resolved, printed with its own margins. The stored letter is not changed.
// A failure is told in the "Print Error" message; true when the letter was
// printed whole.
bool PrintClientLetter(PrintSurface& surface, LetterKind kind, const LetterFields::Sources& sources, Interaction& ui);

// The print job's letter steps for this installation: each letter filled from
// the return, the preparer profile and the clock. Both must outlive the result.
LetterPrinter clientLetterPrinter(const PreparerProfile& profile, const Clock& clock);
