/*
 * A worker thread reads the paths in index order into m_held, never more than MaxHeld ahead of
 * m_wanted, while take waits for its index and drops any held file before it.
 */
#include "io/ReadAhead.h"

ReadAhead::ReadAhead(QStringList paths) : m_paths(std::move(paths)), m_thread([this] { work(); }) {}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

ClientFileInput ReadAhead::take(int index)
{
    std::unique_lock lock(m_mutex);
    m_wanted = index;
    m_changed.notify_all();
    // A file passed over may still come in while this one is awaited.
    m_changed.wait(lock, [&] {
        // Runs on every wakeup, so a file passed over that arrives while waiting is dropped as
        // well.
        while (!m_held.empty() && m_held.front().first < index)
            m_held.pop_front();
        return !m_held.empty();
    });
    ClientFileInput input = std::move(m_held.front().second);
    m_held.pop_front();
    // Moving m_wanted lets the worker read up to MaxHeld files past this one.
    m_wanted = index + 1;
    lock.unlock();
    m_changed.notify_all();
    return input;
}

void ReadAhead::work()
{
    int next = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] {
                // Also wakes when take has jumped ahead: with next 3 and m_wanted 7, next becomes
                // 7 and files 3 to 6 are never read.
                return m_stopping || (next < m_paths.size() && next - m_wanted < MaxHeld) || next < m_wanted;
            });
            if (m_stopping)
                return;
            next = std::max(next, m_wanted);
            // With every path read, the loop only waits again until stopping.
            if (next >= m_paths.size())
                continue;
        }
        ClientFileInput input = ClientFileInput::read(m_paths[next]);
        {
            const std::lock_guard lock(m_mutex);
            m_held.emplace_back(next, std::move(input));
        }
        m_changed.notify_all();
        ++next;
    }
}
