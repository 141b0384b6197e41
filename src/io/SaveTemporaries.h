#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <vector>

// The temporary files a save or a batch writes beside this year's client
// file before it renames them into place ("ACME.D16.LGD8WP"), as an
// interrupted one leaves them behind. Only names of that pattern next to a
// client file name of this year are ever looked at.
namespace SaveTemporaries {

// A temporary file younger than this may still be written by a live copy.
constexpr std::chrono::minutes QuietPeriod{5};

struct Found {
    QString path;
    QDateTime modified;
};

// Looks at the temporary files of `clientFile` that have been left alone for
// the quiet period. One newer than the client file that reads whole as this
// year's client file may hold work the user has not got elsewhere: it is
// kept and returned, newest first. One that reads whole where the client file
// is missing is renamed into its place. Every other one is removed.
std::vector<Found> sweep(const QString& clientFile);
// The same for the temporary files of every client file in `folder`; the
// ones kept are left for the open of their client file to offer.
void sweepFolder(const QString& folder);

} // namespace SaveTemporaries
