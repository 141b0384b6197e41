#pragma once

#include <QString>
#include <optional>

// What tells that a client file is the one that was read before: its size,
// its times of modification and of status change (nanoseconds since the
// epoch) and its inode. A save, a copy over it, a touch or a change of its
// permissions changes one of them.
struct ClientFileKey {
    qint64 size = 0;
    qint64 modifiedNsecs = 0;
    qint64 changedNsecs = 0;
    quint64 inode = 0;

    // The key of the file at `path`; nothing when it cannot be looked at.
    static std::optional<ClientFileKey> of(const QString& path);
    bool operator==(const ClientFileKey&) const = default;
};
