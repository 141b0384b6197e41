#pragma once

#include "model/SystemError.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Files put in place together with one flush to the disk for the lot, for a
// batch that writes hundreds of them: a flush per file would cost as much as
// the rest of the work. Each file is first written to a temporary file beside
// its target. commit() flushes them all, then moves each onto its target and
// syncs the folders, so every target is either its old file or its whole new
// one, also after a crash. A temporary file a kill leaves behind is named
// "TARGET.xxxxxx", which no client-file pattern lists. What is not committed
// is removed when the group goes.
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
    };

    CommitGroup() = default;
    // The staged files go with the group; the group moved from is empty.
    CommitGroup(CommitGroup&&) = default;
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;
    ~CommitGroup();

    // Writes `bytes` for `target`, which keeps an existing target's
    // permissions; the step that failed and its error when they cannot be.
    std::optional<Failure> stage(const QString& target, const QByteArray& bytes);

    bool holds(const QString& target) const;
    qsizetype size() const { return static_cast<qsizetype>(m_staged.size()); }

    // Puts every staged file in place. Returns those that could not be put
    // there, which leave their targets as they were, and those whose folder
    // could not be synced, which may not last a crash. The group is empty
    // afterwards.
    std::vector<Unplaced> commit();

private:
    struct Staged {
        QString target;
        QString temporary;
        int descriptor = -1;
    };

    // Puts the data of every staged file on the disk.
    bool flushToDisk() const;
    void discard(Staged& staged);

    std::vector<Staged> m_staged;
};
