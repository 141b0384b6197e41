#pragma once

#include <QByteArray>
#include <QJsonObject>

class ReturnFields;

// The whole return as JSON: the fields of frmPage1, frmPage2, frmExtension
// and frmNoteGeneral under their names (check values as 0 or 1, option values
// as true or false, texts and masked texts as strings), the computation grid
// as [column A, column B] for rows 2 to 19, the extension worksheet's stored
// cells as [line 1, line 3], the clock, the letters with their margins, and
// the ten locations with their schedules.
QJsonObject returnJson(const ReturnFields& fields);

// returnJson() as indented UTF-8 text.
QByteArray returnJsonText(const ReturnFields& fields);
