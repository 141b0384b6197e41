#pragma once

#include "model/SystemError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QFile;

// Files on a folder that others share: only regular files are opened for
// reading, and folders are listed whatever bytes their names hold (see
// FileNames). A named pipe, socket, device or folder named like a client
// file is refused at once instead of waiting for a writer that never comes.
namespace LocalFiles {

// Whether a symbolic link at the path itself is followed. The program's own
// files (locks, the client index) are never reached through one: a link
// there is refused like any other file that is not regular.
enum class Links { Followed, Refused };

// Opens `path` for reading into `file` when it is a regular file (a link to
// one included unless `links` refuses it). Otherwise nothing is opened and
// the error names the path and what it is; ENOENT when nothing is there.
std::optional<SystemError> openForReading(QFile& file, const QString& path, Links links = Links::Followed);

// The error naming the path when it is something other than a regular file
// (a folder, pipe, socket, device, or a link that `links` refuses); nothing
// for a regular file and for a path where nothing is.
std::optional<SystemError> otherThanRegularFile(const QString& path, Links links = Links::Followed);

// The path is a folder that can be listed.
bool isReadableFolder(const QString& path);

// A search of a folder tree does not follow links to folders, which could
// lead it round in circles; a person choosing a folder does.
enum class Entries { RegularFiles, Folders, FoldersAndLinksToThem };

// The names in `folder` of regular files matching `pattern` ("*.D16", letter
// case ignored) or of folders, hidden ones left out, sorted without regard
// to letter case. Empty when it cannot be read.
QStringList list(const QString& folder, Entries entries, const QString& pattern = QStringLiteral("*"));

struct Facts {
    bool folder = false;
    qint64 size = 0;
    QDateTime modified;
};

// What is at `path` (a link followed); nothing when nothing is there or it
// cannot be looked at.
std::optional<Facts> factsOf(const QString& path);

} // namespace LocalFiles
