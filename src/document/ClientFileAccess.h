#pragma once

#include "io/ClientFileLock.h"
#include "io/FileStamp.h"
#include "model/Interaction.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class SettingsFile;

// How the open return holds its client file on a folder other copies of the
// program share: the lock that tells them the file is open here, whether the
// user chose to open it read-only or in spite of another's lock, and the
// stamp of the file as this copy last read or wrote it. It asks the questions
// these bring; ClientFiles tells the refusals.
class ClientFileAccess {
public:
    enum class Mode {
        Locked,   // this copy holds the lock (or none can be made there)
        ReadOnly, // another copy holds it; Save is refused
        Anyway,   // another copy holds it; saves check the file on disk
    };
    enum class DiskCheck { Unchanged, Overwrite, SaveElsewhere, Cancel };

    ClientFileAccess(Interaction& ui, const SettingsFile& settings);
    ~ClientFileAccess();

    // Before `path` is read: takes its lock, or tells who has it and asks how
    // to open it. False when the user cancels.
    bool prepareOpen(const QString& path);
    // The return now holds `path`, read as `bytes`: the lock taken before is
    // kept, and the one of the file before goes.
    void opened(const QString& path, const QByteArray& bytes);
    // The read did not go through: the lock taken for it goes.
    void openFailed();
    // The return was written to `path` as `bytes`: the file is this user's
    // now, locked.
    void saved(const QString& path, const QByteArray& bytes);
    // The return holds no file any more.
    void release();

    Mode mode() const { return m_mode; }
    // Who holds `path`, when the return may not replace it: another copy's
    // lock, unless the user opened the return's file in spite of it.
    std::optional<LockHolder> lockedByOther(const QString& path) const;
    // Before the return's file is replaced: whether it is still as it was
    // opened or last saved, and when it is not, what the user wants.
    DiskCheck checkDisk(const QString& path);

    // Temporary files an interrupted save left beside `path`: stale ones are
    // removed, and the newest one that holds newer work is offered. The copy
    // to read instead of the file when the user chooses it; a declined copy
    // is removed.
    std::optional<QString> offerRecovery(const QString& path);

    static QString lockedText(const QString& path, const LockHolder& holder);
    static QString lockedFileQuestionText(const QString& path, const LockHolder& holder);

private:
    QString userName() const;

    Interaction& m_ui;
    const SettingsFile& m_settings;
    std::unique_ptr<ClientFileLock> m_lock;    // the return's file's
    std::unique_ptr<ClientFileLock> m_pending; // the file being opened
    Mode m_mode = Mode::Locked;
    Mode m_pendingMode = Mode::Locked;
    QString m_path; // the return's file, as its lock and stamp know it
    std::optional<FileStamp> m_stamp;
};
