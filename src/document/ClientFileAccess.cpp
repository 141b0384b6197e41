/*
 * Keeps the lock, open mode and disk stamp of the return's client file in step with opens, saves
 * and closes, and asks the user the questions these raise. An open takes two steps: prepareOpen
 * stages a lock and mode in m_pending and m_pendingMode, then opened() makes them the held ones or
 * openFailed() drops them. saved() and release() change the held state directly. lockedByOther and
 * checkDisk use the held lock, mode, path and stamp before a file is replaced. Paths are compared
 * once made absolute, so a relative and an absolute spelling of one file match.
 */
#include "document/ClientFileAccess.h"

#include "io/PreparerProfile.h"
#include "io/SaveTemporaries.h"

#include <QFile>
#include <QFileInfo>

using Answer = Interaction::Answer;
using Buttons = Interaction::Buttons;
using Icon = Interaction::Icon;

namespace {

// An empty path stays empty; any other is resolved against the current folder.
QString absolute(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

// An empty `a` matches nothing, not even an empty `b`: with no file held, no path counts as the
// held one.
bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && absolute(a) == absolute(b);
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

ClientFileAccess::ClientFileAccess(Interaction& ui, const SettingsFile& settings) : m_ui(ui), m_settings(settings) {}

ClientFileAccess::~ClientFileAccess() = default;

QString ClientFileAccess::lockedText(const QString& path, const LockHolder& holder)
{
    return path + QStringLiteral(": open by ") + holder.text();
}

QString ClientFileAccess::lockedFileQuestionText(const QString& path, const LockHolder& holder)
{
    return fileNameOf(path) + QStringLiteral(" is open by ") + holder.text() +
           QStringLiteral(".\n\n"
                          "Yes opens it read-only: you can look at it and keep your own copy with Save As.\n"
                          "No opens it anyway: Save then asks before it replaces changes saved by the other "
                          "copy.\n"
                          "Cancel leaves it closed.");
}

// The preparer's name from the settings, trimmed, names the lock's holder; when it is blank, the
// system's user name is used instead.
QString ClientFileAccess::userName() const
{
    PreparerProfile profile;
    profile.load(m_settings);
    const QString preparer = profile.value(PreparerProfile::Name).trimmed();
    return preparer.isEmpty() ? ClientFileLock::systemUser() : preparer;
}

// Each call first clears what an earlier prepare staged; the held lock, mode, path and stamp stay
// as they are until opened() or openFailed().
bool ClientFileAccess::prepareOpen(const QString& path)
{
    m_pending.reset();
    m_pendingMode = Mode::Locked;
    // Reopening the file already held moves its own lock to pending instead of taking a second one
    // against it; openFailed gives it back if the read fails.
    if (m_lock && samePath(m_lock->clientFile(), path)) {
        m_pending = std::move(m_lock);
        return true;
    }
    auto lock = std::make_unique<ClientFileLock>(absolute(path));
    switch (lock->tryLock(userName())) {
    case ClientFileLock::Outcome::Taken: m_pending = std::move(lock); return true;
    // A folder where no lock can be made (read-only, full) is opened as
    // before: nothing can be saved there either.
    case ClientFileLock::Outcome::Failed: return true;
    // The lock object stays alive here so its holder can be named in the question; after the
    // question it is dropped, so ReadOnly and Anyway hold no lock of their own.
    case ClientFileLock::Outcome::HeldByOther: break;
    }
    // Yes, read-only, is the default answer; any answer other than Yes or No refuses the open and
    // leaves nothing staged.
    switch (m_ui.ask({lockedFileQuestionText(path, *lock->holder()), QStringLiteral("File In Use"),
                      Buttons::YesNoCancel, Icon::Exclamation, Answer::Yes})) {
    case Answer::Yes: m_pendingMode = Mode::ReadOnly; return true;
    case Answer::No: m_pendingMode = Mode::Anyway; return true;
    default: return false;
    }
}

// The move assignment destroys the previous file's lock. When prepareOpen met Failed, m_pending is
// empty, so the return holds no lock while the mode stays Locked.
void ClientFileAccess::opened(const QString& path, const QByteArray& bytes)
{
    m_lock = std::move(m_pending);
    m_mode = m_pendingMode;
    m_path = absolute(path);
    m_stamp = FileStamp::of(bytes);
}

void ClientFileAccess::openFailed()
{
    // Reopening the return's own file kept its lock for the attempt.
    if (m_pending && samePath(m_pending->clientFile(), m_path))
        m_lock = std::move(m_pending);
    // A staged lock for any other file is let go; m_lock, m_mode, m_path and the stamp stay those
    // of the file still held.
    m_pending.reset();
}

void ClientFileAccess::saved(const QString& path, const QByteArray& bytes)
{
    // A save to a path other than the held lock's file drops that lock and tries to lock the new
    // file; when no lock can be made there, the mode is Locked with none held.
    if (!m_lock || !samePath(m_lock->clientFile(), path)) {
        m_lock = std::make_unique<ClientFileLock>(absolute(path));
        // Saved anyway over another copy's lock: theirs stays, and so does
        // the check of the file on disk.
        m_mode = m_lock->tryLock(userName()) == ClientFileLock::Outcome::HeldByOther ? Mode::Anyway : Mode::Locked;
    } else {
        // Saving through the held lock ends any Anyway mode.
        m_mode = Mode::Locked;
    }
    m_path = absolute(path);
    m_stamp = FileStamp::of(bytes);
}

void ClientFileAccess::release()
{
    m_lock.reset();
    m_mode = Mode::Locked;
    m_path.clear();
    // With no stamp, checkDisk answers Unchanged until the next open or save.
    m_stamp.reset();
}

// The return's own lock on `path`, or Anyway mode on its own file, means the user may replace it;
// for any other path, Save As targets included, the lock on disk decides.
std::optional<LockHolder> ClientFileAccess::lockedByOther(const QString& path) const
{
    if (m_lock && m_lock->isLocked() && samePath(m_lock->clientFile(), path))
        return std::nullopt;
    if (m_mode == Mode::Anyway && samePath(path, m_path))
        return std::nullopt;
    return ClientFileLock::holderOf(path);
}

ClientFileAccess::DiskCheck ClientFileAccess::checkDisk(const QString& path)
{
    // A file removed meanwhile is written again: nothing of anyone's is lost.
    if (!m_stamp || !samePath(path, m_path) || !QFileInfo::exists(path) || m_stamp->matches(path))
        return DiskCheck::Unchanged;
    const QString text =
        fileNameOf(path) +
        QStringLiteral(" was changed on the disk since you opened or last saved it: another program, another "
                       "preparer or a batch import wrote it.\n\n"
                       "Yes replaces it with your return; the changes made there are lost.\n"
                       "No saves your return under another name.\n"
                       "Cancel saves nothing.");
    // Cancel is the default answer, and any answer other than Yes or No cancels.
    switch (m_ui.ask(
        {text, QStringLiteral("File Changed on Disk"), Buttons::YesNoCancel, Icon::Exclamation, Answer::Cancel})) {
    case Answer::Yes: return DiskCheck::Overwrite;
    case Answer::No: return DiskCheck::SaveElsewhere;
    default: return DiskCheck::Cancel;
    }
}

std::optional<QString> ClientFileAccess::offerRecovery(const QString& path)
{
    const std::vector<SaveTemporaries::Found> found = SaveTemporaries::sweep(path);
    if (found.empty())
        return std::nullopt;
    // The first entry the sweep returns is taken as the newest and is the only one offered.
    const SaveTemporaries::Found& newest = found.front();
    const QString text = QStringLiteral("A newer copy of ") + fileNameOf(path) + QStringLiteral(" was found: ") +
                         fileNameOf(newest.path) + QStringLiteral(", written ") +
                         newest.modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                         QStringLiteral(" by a save that did not finish.\n\n"
                                        "Yes opens the newer copy; save it to keep it in ") +
                         fileNameOf(path) +
                         QStringLiteral(".\nNo opens the file as it was last saved and removes the copy.");
    if (m_ui.ask({text, QStringLiteral("Recover Unsaved Work?"), Buttons::YesNo, Icon::Question, Answer::Yes}) ==
        Answer::Yes)
        return newest.path;
    // On No, every copy found is removed, not only the one offered; a removal that fails is not
    // reported.
    for (const SaveTemporaries::Found& declined : found)
        QFile::remove(declined.path);
    return std::nullopt;
}
