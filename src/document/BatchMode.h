#pragma once

#include <QString>
#include <QStringList>

class ReturnFields;
class SettingsFile;
struct DefaultFolders;

// What the batch window shows in each of its two modes: printing this year's
// client files or importing last year's.
namespace BatchMode {

enum class Mode { Print, Import };

// "*.D16" to print, "*.D15" to import.
QString clientFilePattern(Mode mode);
// The entries of "List Files of Type": "Corporation(*.D16)" and "All
// Files(*.*)" to print, "Corporation(*.D15)" to import.
QStringList fileTypes(Mode mode);
// The pattern a type entry sets; empty for an entry that changes nothing.
QString patternOfType(Mode mode, int entry);
// The instructions shown in the window, line by line.
QString instructions(Mode mode);

// Where the window starts: this year's default folder to print, last year's
// to import, by the dialogs' start-folder rule.
QString startFolder(Mode mode, const DefaultFolders& folders, const QString& newestRecentFile);

// The information box of a clicked file: the client's name, then the
// principal business address with its city line for a file of the folder's
// list, or the mailing address with its city line for a search result.
// Empty lines are left out.
QStringList clientLines(const ReturnFields& fields, bool searchResult);

} // namespace BatchMode
