#pragma once

#include "io/ClientFileInput.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// The files of a batch read on a thread of their own a little ahead of their
// turn, so that the batch finds each file's bytes waiting instead of reading
// them itself. Only a couple of files are held at a time.
class ReadAhead {
public:
    explicit ReadAhead(QStringList paths);
    // Stops reading; a file being read is finished first.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What reading paths[index] gave. Indexes are taken in rising order; the
    // files passed over are dropped.
    ClientFileInput take(int index);

private:
    static constexpr int MaxHeld = 2;

    void work();

    const QStringList m_paths;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<int, ClientFileInput>> m_held; // in index order
    int m_wanted = 0;                                   // no file before it is read any more
    bool m_stopping = false;
    std::thread m_thread; // last, so that it starts once the rest is made
};
