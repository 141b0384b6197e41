/*
 * Maps each field group to its form name, and returns an empty view for a value outside the four
 * groups.
 */
#include "model/FieldTable.h"

QLatin1StringView groupName(FieldGroup group)
{
    switch (group) {
    case FieldGroup::Page1: return QLatin1StringView("frmPage1");
    case FieldGroup::Page2: return QLatin1StringView("frmPage2");
    case FieldGroup::Extension: return QLatin1StringView("frmExtension");
    case FieldGroup::NoteGeneral: return QLatin1StringView("frmNoteGeneral");
    }
    return {};
}
