#pragma once

#include "io/ClientFileItems.h"
#include "io/CommitGroup.h"
#include "model/ReturnFields.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Returns written into their client files on a thread of its own, for a batch
// that writes hundreds of them: while the batch reads and imports its next
// file, the one before is turned into bytes and staged in a commit group, and
// a committed group is flushed to the disk and put in place on a thread of
// its own as well. A group goes once it holds GroupFiles files, or once its
// first file has waited GroupWait, by the writer's own clock, whether or not
// the batch hands over another file. The files come back in the order they
// were given, each once it is in place or has failed. Only a few returns wait
// at a time, so the memory stays small however long the batch, and their
// copies are made into the same few blocks of memory again and again.
class GroupWriter {
public:
    static constexpr int GroupFiles = 100;
    static constexpr std::chrono::milliseconds GroupWait{1000};

    struct Written {
        QString target;
        // An item the file's code page cannot store: nothing was written.
        std::optional<ItemIssue> refused;
        // The step that failed; the target is as it was.
        std::optional<CommitGroup::Failure> failure;
        // The file is in place, but its folder could not be synced: the
        // error, and the file may not last a crash.
        std::optional<SystemError> unconfirmed;

        bool placed() const { return !refused && !failure; }
    };

    explicit GroupWriter(std::chrono::milliseconds groupWait = GroupWait,
                         CommitGroup::DiskSync sync = CommitGroup::systemSync());
    // Stops writing; what was not committed is removed, its targets untouched.
    ~GroupWriter();
    GroupWriter(const GroupWriter&) = delete;
    GroupWriter& operator=(const GroupWriter&) = delete;

    // Takes a copy of `fields` to write into `target`, placed as `placing`
    // says. Waits while a few returns given before are still waiting to be
    // written.
    void write(const QString& target, const ReturnFields& fields,
               SaveTemporaries::Placing placing = SaveTemporaries::Placing::Replace);
    // The files given since the last commit are put in place as one group.
    void commit();
    // The files put in place or failed since the last call, in order.
    std::vector<Written> takeWritten();
    // Commits, waits until every file given is in place or has failed, and
    // returns those not taken yet, in order.
    std::vector<Written> finish();

private:
    // A return to write, or without one the end of a group.
    struct Task {
        QString target;
        std::unique_ptr<ReturnFields> fields;
        SaveTemporaries::Placing placing = SaveTemporaries::Placing::Replace;
    };
    static constexpr int MaxWaiting = 2;

    void work();
    // The next task; none when the staged group has waited long enough.
    std::optional<Task> nextTask(std::unique_lock<std::mutex>& lock);
    void stage(Task& task);
    // Puts the staged group in place in the background, once the group
    // before is in place.
    void startFlush();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Task> m_tasks;
    int m_waiting = 0;    // returns in m_tasks
    int m_unfinished = 0; // files given and not yet in m_done
    std::vector<Written> m_done;
    std::vector<std::unique_ptr<ReturnFields>> m_spares; // written, to copy into again
    bool m_stopping = false;

    // The writing thread's own.
    const std::chrono::milliseconds m_groupWait;
    CommitGroup m_group;
    std::vector<Written> m_staged;
    std::chrono::steady_clock::time_point m_groupStarted;
    std::future<void> m_flushing;

    std::thread m_thread; // last, so that it starts once the rest is made
};
