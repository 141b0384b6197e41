#pragma once

#include <QLockFile>
#include <memory>

// Tells whether another copy of the program runs for this user: a lock file
// in the per-user runtime folder, held for the whole run. A lock left behind
// by a copy that died is taken over.
class InstanceGuard {
public:
    InstanceGuard();
    // True when another running copy holds the lock.
    bool anotherCopyRunning() const { return !m_held; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
