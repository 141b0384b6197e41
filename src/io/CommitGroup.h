#pragma once

#include "io/SaveTemporaries.h"
#include "model/SystemError.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

// Files put in place together with one flush to the disk for the lot, for a
// batch that writes hundreds of them: a flush per file would cost as much as
// the rest of the work. Each file is first written to a temporary file beside
// its target. commit() flushes every file system the group touches, then
// moves each file onto its target and syncs the folders, so every target is
// either its old file or its whole new one, also after a crash. The temporary
// files are SaveTemporaries' own: an interrupt removes them, and what is not
// committed is removed when the group goes.
class CommitGroup {
public:
    enum class Step { Open, Write, Commit };
    struct Failure {
        Step step = Step::Commit;
        SystemError error;
    };
    struct Unplaced {
        QString target;
        SystemError error;
        // The file is in place, but its folder could not be synced: the move
        // may not last a crash.
        bool inPlace = false;
    };
    // How the group reaches the disk; tests replace them to count the
    // flushes or to make one fail. Each returns false with errno set.
    struct DiskSync {
        // Flushes the whole file system that holds the open file.
        std::function<bool(int descriptor)> fileSystem;
        std::function<bool(const QString& folder)> folder;
    };
    static DiskSync systemSync();

    explicit CommitGroup(DiskSync sync = systemSync()) : m_sync(std::move(sync)) {}
    // The staged files go with the group; the group moved from is empty and
    // keeps its way to the disk.
    CommitGroup(CommitGroup&& other) noexcept;
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;
    ~CommitGroup();

    // Writes `bytes` for `target`, which keeps an existing target's
    // permissions; the step that failed and its error when they cannot be.
    // KeepExisting: a file found at the target at the commit stays, and the
    // commit reports the target unplaced with EEXIST.
    std::optional<Failure> stage(const QString& target, const QByteArray& bytes,
                                 SaveTemporaries::Placing placing = SaveTemporaries::Placing::Replace);

    bool holds(const QString& target) const;
    qsizetype size() const { return static_cast<qsizetype>(m_staged.size()); }

    // Puts every staged file in place. Returns those that could not be put
    // there, which leave their targets as they were, and those in place whose
    // folder could not be synced (inPlace), which may not last a crash. The
    // group is empty afterwards.
    std::vector<Unplaced> commit();

private:
    struct Staged {
        QString target;
        QString temporary;
        int descriptor = -1;
        dev_t device = 0; // the file system that holds it
        SaveTemporaries::Placing placing = SaveTemporaries::Placing::Replace;
    };

    // Puts the data of every staged file on the disk.
    bool flushToDisk() const;
    void discard(Staged& staged);

    DiskSync m_sync;
    std::vector<Staged> m_staged;
};
