#pragma once

#include "model/FileLayout.h"
#include "model/ReturnFields.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Last year's client file of the client whose return is reviewed, found and
// read as it was written, without carrying it into the new year.
namespace LastYearFile {

// The return a client file holds, this year's or last year's as it was;
// nothing when the file is not a client file or cannot be read whole.
std::optional<ReturnFields> readAsItWas(const QByteArray& bytes, FileLayout* layout);

// Last year's file of the client whose file is `path`: a last-year file of
// the same name beside it, else in `lastYearFolder`; empty when there is none.
// The letter case of the name and suffix does not matter.
QString find(const QString& path, const QString& lastYearFolder);

// Where last year's file of the client whose file is `path` stands beside it
// under the name the program gives it (the name with last year's suffix),
// whether or not it is there: a listing of many files looks for that one
// name rather than listing each folder. Empty when `path` is last year's.
QString nameBeside(const QString& path);

// Last year's return in the file at `path`; nothing when the file cannot be
// read or does not hold last year's return.
std::optional<ReturnFields> read(const QString& path);

} // namespace LastYearFile
