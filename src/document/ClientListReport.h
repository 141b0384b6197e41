#pragma once

#include "document/ClientList.h"

#include <QDate>
#include <QList>
#include <QString>

class PrintSurface;

// The Clients window's rows printed as a report for the practice: on every
// page the practice's name, the date and the page number over the column
// headings, then one line per client; after the last client the totals of
// the amounts. Meant for a landscape sheet; amounts are right-aligned and a
// text too long for its column is cut short with "...".
namespace ClientListReport {

// The columns the report prints, left to right: every column of the window
// but when the file was saved and who has it open, which say nothing once
// on paper, and last year's tax, for which the line has no room.
QList<ClientList::Column> columns();

// Draws the report, each page followed by a new page. The number of pages.
// A surface that cannot draw throws PrintFailure, as for every form.
int print(PrintSurface& surface, const QList<const ClientRow*>& rows, const QString& practice, QDate date);

} // namespace ClientListReport
