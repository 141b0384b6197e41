/*
 * Accepts a date field that is empty, still the untouched mask, or a calendar date; otherwise
 * ValidateDateText tells the schedule-date message and returns false.
 */
#include "engine/DateFieldCheck.h"

#include "engine/DateChecks.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/Mask.h"

bool isAcceptableDateField(const QString& text)
{
    return text.isEmpty() || text == Masks::emptyText(Mask::Date) || DateChecks::isCalendarDate(text);
}

bool ValidateDateText(const QString& text, Interaction& ui)
{
    if (isAcceptableDateField(text))
        return true;
    ui.tell(DateChecks::invalidScheduleDateText(text), Edition::applicationTitle());
    return false;
}
