#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Who has a client file open: the lock file beside it names them.
struct LockHolder {
    QString user;
    QString host;
    QDateTime since;
    qint64 pid = 0;
    // A lock file stands there but cannot be read (no permission, or not a
    // regular file): the file counts as open by someone nobody can name.
    bool unknown = false;

    // "Jane Preparer on FRONT-DESK since 10:42" (the date as well when it was
    // not today); "an unknown user (the lock file cannot be read)".
    QString text() const;
};

// The lock a copy of the program holds on the client file it has open: a
// small file ".NAME.D16.lock" beside it, which no client-file pattern lists,
// holding the process, the machine, the user and since when. It is made whole
// under a name of its own and linked into place, so that of two copies taking
// it at once one wins and no reader ever sees half a lock. A lock left by a
// process that no longer runs on this machine is taken over; one from another
// machine cannot be judged and stays until its owner removes it. Whatever
// else stands at the lock's name (a lock that cannot be read, a link, a
// pipe) is a lock of an unknown holder: it is never waited on, followed or
// removed. Locks are readable by everyone whatever the umask: they hold no
// secret, and a lock others cannot read would not keep them out.
class ClientFileLock {
public:
    enum class Outcome { Taken, HeldByOther, Failed };

    explicit ClientFileLock(QString clientFile);
    // Removes the lock when this object holds it.
    ~ClientFileLock();
    ClientFileLock(const ClientFileLock&) = delete;
    ClientFileLock& operator=(const ClientFileLock&) = delete;

    static QString lockPathOf(const QString& clientFile);
    // Who holds the lock on `clientFile`, other than a process that died on
    // this machine; nothing when it is free.
    static std::optional<LockHolder> holderOf(const QString& clientFile);

    // Takes the lock for `user`. HeldByOther leaves holder() set.
    Outcome tryLock(const QString& user);
    void unlock();

    const QString& clientFile() const { return m_clientFile; }
    bool isLocked() const { return !m_token.isEmpty(); }
    const std::optional<LockHolder>& holder() const { return m_holder; }

    // The name of the user who runs the program, for a profile that names
    // no preparer.
    static QString systemUser();

private:
    QString m_clientFile;
    QString m_lockPath;
    QString m_token; // this holder's mark in the lock file, empty when not held
    std::optional<LockHolder> m_holder;
};
