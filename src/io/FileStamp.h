#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// What a file on disk held when it was read or written: its size and a hash
// of its bytes. A save compares the file with the stamp it took, so that
// another writer's change is never replaced without a word. The modification
// time is left out: a file rewritten with the bytes it held loses nothing
// when it is replaced, and a network share's coarse times would miss a
// change of the same size made within the same second.
struct FileStamp {
    qint64 size = 0;
    size_t hash = 0;

    static FileStamp of(const QByteArray& bytes);
    // Whether the file at `path` still holds the bytes of this stamp; a file
    // of another size is not read.
    bool matches(const QString& path) const;
};
