#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The batch window's search for client files in a folder and every folder
// below it, depth first: each subfolder of a folder is searched completely,
// the last subfolder in the list first, before the folder's own files are
// taken. Folders and files are listed by name without regard to letter case,
// hidden ones left out, whatever bytes their names hold; only regular files
// are taken (a pipe, socket or device named like a client file is not);
// links to folders are not followed, so a loop of links cannot trap it.
class BatchSearch {
public:
    // The batch window's list holds at most this many paths.
    static constexpr int ResultLimit = 30000;

    enum class End {
        Finished,
        Cancelled, // the check between folders asked to stop
        ListFull,  // the limit of paths was reached
        Failed,    // the start folder could not be read
    };

    struct Outcome {
        QStringList paths; // full paths, in the order found
        End end = End::Finished;
        // Folders below the start that could not be read and were passed over.
        QStringList unreadableFolders;
    };

    // Searches `folder` for files matching `pattern` ("*.D16", "*.*"; letter
    // case ignored). `keepGoing` runs at every folder, before it is listed,
    // and stops the search by returning false. At most `limit` paths are
    // listed.
    static Outcome run(const QString& folder, const QString& pattern, const std::function<bool()>& keepGoing = {},
                       int limit = ResultLimit);

    // The message of a full list.
    static QString listFullText() { return QStringLiteral("You've filled the listbox. Search being abandoned..."); }
};
