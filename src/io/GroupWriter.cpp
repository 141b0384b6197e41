/*
 * Runs one worker thread that turns each handed-over return into bytes and stages it in the
 * current commit group, while an async task commits the group before; the caller's methods and the
 * worker share one mutex and one condition variable. write copies the fields into a buffer reused
 * from m_spares and blocks while MaxWaiting returns are queued, and commit queues an empty task
 * that ends the group. The worker flushes a group when it is ended, holds GroupFiles files or its
 * first file has waited m_groupWait. The flush task moves results into m_done and lowers
 * m_unfinished, which finish waits to see reach zero.
 */
#include "io/GroupWriter.h"

#include "io/ClientFileWriter.h"

#include <algorithm>
#include <utility>

GroupWriter::GroupWriter(std::chrono::milliseconds groupWait, CommitGroup::DiskSync sync)
    : m_groupWait(groupWait), m_group(std::move(sync)), m_thread([this] { work(); })
{
}

GroupWriter::~GroupWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock so the worker's wait predicate sees it; nextTask then returns at once
        // and work breaks, leaving any queued tasks unstaged, and waits for a running flush before
        // join returns.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void GroupWriter::write(const QString& target, const ReturnFields& fields, SaveTemporaries::Placing placing)
{
    // Only the buffer is taken under the lock; the copy itself is made outside it, so the worker
    // is not held up while a large return is copied.
    std::unique_ptr<ReturnFields> copy;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_spares.empty()) {
            copy = std::move(m_spares.back());
            m_spares.pop_back();
        }
    }
    if (copy)
        *copy = fields;
    else
        copy = std::make_unique<ReturnFields>(fields);
    {
        std::unique_lock lock(m_mutex);
        // m_waiting counts only returns, not group ends, so commit never blocks here; the worker
        // lowers it and notifies as it takes each return.
        m_changed.wait(lock, [this] { return m_waiting < MaxWaiting; });
        m_tasks.push_back({target, std::move(copy), placing});
        ++m_waiting;
        ++m_unfinished;
    }
    m_changed.notify_all();
}

void GroupWriter::commit()
{
    {
        const std::lock_guard lock(m_mutex);
        // A task without fields ends the group; it counts neither in m_waiting nor in
        // m_unfinished.
        m_tasks.push_back({});
    }
    m_changed.notify_all();
}

std::vector<GroupWriter::Written> GroupWriter::takeWritten()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_done, {});
}

std::vector<GroupWriter::Written> GroupWriter::finish()
{
    commit();
    std::unique_lock lock(m_mutex);
    // m_unfinished falls only inside a flush task, so this returns once the group the commit above
    // ended has been committed too.
    m_changed.wait(lock, [this] { return m_unfinished == 0; });
    return std::exchange(m_done, {});
}

std::optional<GroupWriter::Task> GroupWriter::nextTask(std::unique_lock<std::mutex>& lock)
{
    const auto ready = [this] { return m_stopping || !m_tasks.empty(); };
    if (m_staged.empty())
        m_changed.wait(lock, ready);
    else if (!m_changed.wait_until(lock, m_groupStarted + m_groupWait, ready))
        return std::nullopt;
    if (m_stopping)
        return Task{};
    Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    if (task.fields)
        --m_waiting;
    return task;
}

void GroupWriter::work()
{
    for (;;) {
        std::optional<Task> task;
        {
            std::unique_lock lock(m_mutex);
            task = nextTask(lock);
            if (m_stopping)
                break;
        }
        // Wakes a write blocked on MaxWaiting, now that a return has left m_tasks.
        m_changed.notify_all();
        // A group goes when it is full, when the batch ends it, or when its
        // first file has waited long enough. Staging hands the return's
        // memory back, so what the task was is known before.
        const bool endsGroup = !task || !task->fields;
        if (!endsGroup)
            stage(*task);
        if (endsGroup || m_staged.size() >= static_cast<std::size_t>(GroupFiles))
            startFlush();
    }
    if (m_flushing.valid())
        m_flushing.wait();
}

void GroupWriter::stage(Task& task)
{
    Written written{task.target, {}, {}, {}};
    // The fields go back to m_spares right after their bytes are made, so write can copy the next
    // return into them while this file is staged.
    const QByteArray bytes = clientFileBytes(*task.fields, &written.refused);
    {
        const std::lock_guard lock(m_mutex);
        m_spares.push_back(std::move(task.fields));
    }
    if (!written.refused)
        written.failure = m_group.stage(task.target, bytes, task.placing);
    // The group's clock starts at its first staged file, refused ones included.
    if (m_staged.empty())
        m_groupStarted = std::chrono::steady_clock::now();
    m_staged.push_back(std::move(written));
}

void GroupWriter::startFlush()
{
    if (m_staged.empty())
        return;
    // One flush at a time, so groups reach m_done in the order they were staged.
    if (m_flushing.valid())
        m_flushing.wait();
    m_flushing = std::async(std::launch::async, [this, group = std::move(m_group),
                                                 files = std::exchange(m_staged, {})]() mutable {
        const std::vector<CommitGroup::Unplaced> unplaced = group.commit();
        for (Written& file : files) {
            const auto failed = std::find_if(unplaced.begin(), unplaced.end(),
                                             [&](const CommitGroup::Unplaced& u) { return u.target == file.target; });
            // A file refused or failed while staging keeps that result; a file listed as unplaced
            // gets unconfirmed when it is in place, otherwise a commit failure.
            if (!file.placed() || failed == unplaced.end())
                continue;
            if (failed->inPlace)
                file.unconfirmed = failed->error;
            else
                file.failure = CommitGroup::Failure{CommitGroup::Step::Commit, failed->error};
        }
        {
            const std::lock_guard lock(m_mutex);
            std::move(files.begin(), files.end(), std::back_inserter(m_done));
            m_unfinished -= static_cast<int>(files.size());
        }
        m_changed.notify_all();
    });
}
