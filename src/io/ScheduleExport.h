#pragma once

#include "model/ScheduleTables.h"

#include <QString>
#include <QStringList>

#include <vector>

class ReturnFields;

// Every schedule of every location that holds rows, written as CSV for the
// client's accountant: one file per schedule and location, named
// "<client>-location-<n>-schedule-<A|B|C|D-1|D-2>.csv". Each file starts with
// the schedule's column headings after a "Row" column, holds the rows that
// have an entry (with Schedule A's computed depreciation and remaining cost),
// and ends with a "Total" line for Schedules A and B. Amounts are written
// without thousands separators so that every spreadsheet reads them as
// numbers; the files are UTF-8 with a byte-order mark and CR LF line ends.
namespace ScheduleExport {

struct File {
    Schedule schedule;
    int location;
    QString name;
    QString text;
};

// The files for the return; `client` is the client file's name without its
// extension.
std::vector<File> files(const ReturnFields& fields, const QString& client);

// The client part of the files' names: the client file's base name, or
// "schedules" for a return without a file.
QString clientName(const QString& clientFilePath);

// The column headings of a schedule's file.
QStringList headings(Schedule s);

struct Written {
    QStringList paths;
    QString error; // not empty when a file could not be written; later files are not written
};
// Writes the files into the folder, each whole or not at all.
Written write(const std::vector<File>& files, const QString& folder);

} // namespace ScheduleExport
