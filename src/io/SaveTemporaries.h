#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>
#include <sys/types.h>
#include <vector>

// The temporary files a save or a batch writes beside the file it puts in
// place, and what an interrupted one leaves behind. Each is named from its
// target with a fixed marker no person types: ".ACME.D16.varno-save-k3P9xQ"
// for "ACME.D16". Only names with that marker are ever removed or renamed;
// anything else in the folder is the user's, whatever it is called.
namespace SaveTemporaries {

// A temporary file younger than this may still be written by a live copy.
constexpr std::chrono::minutes QuietPeriod{5};

// The marker every temporary name holds after its target's name.
QString marker();

// A newly made temporary file for `target`, open for writing.
struct Created {
    QString path;
    int descriptor = -1;
};
// Creates a temporary file beside `target`, exclusively, with `mode` (before
// the umask), and keeps it on the list of live temporaries that an interrupt
// removes. Nothing, with errno set, when it cannot be made.
std::optional<Created> create(const QString& target, mode_t mode);

// Whether placing a temporary may replace a file already at the target.
enum class Placing { Replace, KeepExisting };
// Renames the closed temporary `temporary` onto `target`, replacing the name
// itself when it is a symbolic link, never writing through it. KeepExisting
// fails with EEXIST when a file has appeared at the target, where the file
// system allows the check to be part of the rename. False with errno set when
// it was not placed; the temporary is then still there.
bool place(const QString& temporary, const QString& target, Placing placing);
// Removes a temporary that is not to be placed.
void remove(const QString& temporary);

// From now on SIGINT and SIGTERM remove every live temporary before they end
// the program as they would have. Call it first thing in main(), before any
// thread starts: the signals are taken by a thread of its own.
void removeOnInterrupt();

struct Found {
    QString path;
    QDateTime modified;
};

// Looks at the temporary files of `clientFile` that have been left alone for
// the quiet period. One newer than the client file that reads whole as this
// year's client file may hold work the user has not got elsewhere: it is
// kept and returned, newest first. Every other one is removed, except where
// the client file is missing (see sweepFolder).
std::vector<Found> sweep(const QString& clientFile);

// What the sweep of a folder leaves for the user to decide.
struct Leftovers {
    // Whole client files left by a save whose client file is missing: never
    // put in place unasked.
    std::vector<Found> unplaced;
    // Files named as earlier versions named their temporaries ("ACME.D16.LGD8WP")
    // that read whole as a client file and are older than theirs: possibly a
    // stale temporary, possibly the user's copy. Never touched unasked.
    std::vector<QString> earlierStyle;

    bool empty() const { return unplaced.empty() && earlierStyle.empty(); }
};
// The sweep of every client file in `folder`: the temporaries it removes as
// sweep() does, the ones kept are left for the open of their client file to
// offer, and what only the user can decide is returned.
Leftovers sweepFolder(const QString& folder);
// Puts the whole leftover `found` in place as its client file, replacing
// nothing; false when it could not be.
bool placeUnplaced(const Found& found);
// The client file a temporary's name belongs to ("ACME.D16" for
// ".ACME.D16.varno-save-k3P9xQ"); nothing for any other name.
std::optional<QString> targetOf(const QString& temporaryPath);

} // namespace SaveTemporaries
