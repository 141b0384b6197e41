#pragma once

#include <QString>

namespace Paths {

// Where the program's shipped files live (letter templates, splash picture,
// help): beside the executable when run from the build tree, else the
// installed data folder. Ends in "/".
QString programFolder();

// Where client files go by default: the user's documents folder, made when
// it does not exist yet, or the home folder when it cannot be made. Ends in
// "/".
QString documentsFolder();

// The text of a path up to and including its last "/"; empty without one.
QString folderOf(const QString& path);

// The file name of `path` with this year's client file extension in place of
// its own, or added when it has none: last year's "ACME.D15" becomes
// "ACME.D16". A name that is not UTF-8 on disk (Latin-1 "Café.D15") gives
// the same name in UTF-8.
QString thisYearFileName(const QString& path);

} // namespace Paths
