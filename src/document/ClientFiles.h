#pragma once

#include "document/ClientFileAccess.h"
#include "document/FileDialogs.h"
#include "document/RecentFiles.h"
#include "io/ClientFileInput.h"
#include "io/ClientFileReader.h"
#include "io/GroupWriter.h"
#include "io/SaveTemporaries.h"
#include "model/Interaction.h"
#include "model/SystemError.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ClientReturn;
class ReturnFields;
class SettingsFile;
struct DefaultFolders;

// The file operations on the open return: open a client file and read it,
// write it, Save and Save As, with the dialogs' folders and the recent-files
// list. Every failure is told to the user here; callers get only whether the
// operation went through.
class ClientFiles : public QObject {
    Q_OBJECT

public:
    ClientFiles(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                QObject* parent = nullptr);
    ~ClientFiles() override;

    FileDialogs& dialogs() { return m_dialogs; }
    RecentFiles& recentFiles() { return m_recent; }

    // Asks to save unsaved work, opens `path`, puts it at the top of the
    // recent files, and reads it according to its version tag. True when the
    // return now holds the file, which becomes the return's file. A file read
    // in part leaves the return without a file, so that a later Save never
    // writes into the file that failed.
    bool OpenClientFile(const QString& path);
    // The same, with the file's bytes from `read`, which a batch may have
    // read ahead; called once the return on screen is saved or given up.
    bool OpenClientFile(const QString& path, const std::function<ClientFileInput()>& read);

    // Writes the return to `path`, replacing the file atomically. An existing
    // prior-year file is never overwritten: nothing is written or shown then.
    // A file another copy of the program has open is not replaced either,
    // which is told. True when the file was written.
    bool WriteClientFile(const QString& path);
    // Hands a copy of the return to `writer` to write to `path` with the
    // other files of a batch, after the checks WriteClientFile makes and
    // tells. True when handed over; the return counts as saved then.
    // KeepExisting: a file that appears at `path` before the writer puts the
    // return there stays, and the writer reports it (EEXIST).
    bool StageClientFile(const QString& path, GroupWriter& writer,
                         SaveTemporaries::Placing placing = SaveTemporaries::Placing::Replace);
    // Tells why a file handed to a writer is not in place, as WriteClientFile
    // would have; nothing when it is.
    void tellWriteFailure(const GroupWriter::Written& written);
    // Tells that a file handed to a writer is in place but that the disk did
    // not confirm its folder: the file is there and may not last a crash.
    void tellUnconfirmedWrite(const GroupWriter::Written& written);
    // The text of the last failure told, which is forgotten; empty when none
    // was told since.
    QString takeFailure();

    // The Save command: Save As when the return has no file or must be saved
    // under a new name, else write it to its file. A return opened read-only
    // or whose file is last year's is not saved, which is told; a file
    // changed on disk since it was opened or saved is replaced only when the
    // user says so.
    void SaveReturn();
    // Save As: asks for the file and writes the return there, which then
    // becomes the return's file. True when the file was written.
    bool SaveReturnAs();

Q_SIGNALS:
    // The third tab's caption after a read: "Schedules - Loc. 1".
    void schedulesCaptionChanged(const QString& caption);

private:
    enum class Outcome {
        Read,       // the return holds the file
        Untouched,  // the return is the one shown before
        Emptied,    // the return was reset and holds nothing of the file
        PartlyRead, // the return holds the file but for items that did not fit
    };

    Outcome dispatch(const QString& path, const ClientFileInput& input);
    // Last year's files and the earliest ones: the import question, then the
    // file read and carried into the new year. A batch is not asked.
    Outcome importPriorYear(ClientFileReader& reader, const ClientFileInput& input, const QString& path,
                            FileLayout layout);
    // Resets the return and reads the rest of a file of the layout.
    Outcome ReadClientFile(ClientFileReader& reader, const ClientFileInput& input, const QString& path,
                           FileLayout layout);
    // Fills the return from what was read and tells about items that did not
    // fit or a file that did not close. A file of an earlier year fills it
    // with what carries into the new year, rolled forward.
    Outcome fill(ReturnFields&& read, const ClientFileReader& reader, const ClientFileInput& input, const QString& path,
                 FileLayout layout);

    std::optional<QString> chooseSaveFile();
    // Writes the chosen file; when written it tops the recent files and the
    // return no longer must be saved under a new name.
    bool writeChosenFile(const QString& path);
    void tellCorrupted(const QString& where, const SystemError& error);
    void tellOutputFailure(const QString& sentence, const QString& where, const SystemError& error,
                           const QString& consequence, const QString& title);
    void tellOpenForOutputFailure(const SystemError& error);
    void tellRefusedItem(const ItemIssue& refused);
    void tellWriteError(const SystemError& error);
    void tellCommitFailure(const SystemError& error);
    void tell(const QString& text, const QString& title, Interaction::Icon icon);
    // Whether the return may be written to `path`: a prior-year file is never
    // replaced (nothing is told), and a file another copy has open or that
    // may not be written is told. Stale temporary files of an interrupted
    // save or batch in its folder are removed first.
    bool mayWrite(const QString& path);
    // What the sweep of `folder` left for the user: asked about in the
    // window, told (and left alone) in a batch or on the command line.
    void settleLeftovers(const QString& folder, const SaveTemporaries::Leftovers& leftovers);
    // Before a file is read in a session of its own (not a batch): its lock,
    // the question when another copy has it, and the offer of newer work an
    // interrupted save left beside it. The read to make instead of `read`;
    // nothing when the user cancels.
    std::optional<std::function<ClientFileInput()>>
    prepareOpen(const QString& path, const std::function<ClientFileInput()>& read, bool* recovering);
    // After such a read: the file's lock and stamp when it was read, the
    // read-only state, and a recovered copy marked as unsaved work.
    void finishOpen(const QString& path, const ClientFileInput& input, bool read, bool recovering);
    void tellPriorYearTarget(const QString& path);
    void tellLocked(const QString& path, const LockHolder& holder);
    // The bytes of the return to write to `path`, as mayWrite allows; an
    // item that cannot be written is told.
    std::optional<QByteArray> outputBytes(const QString& path);

    ClientReturn& m_return;
    Interaction& m_ui;
    FileDialogs m_dialogs;
    RecentFiles m_recent;
    ClientFileAccess m_access;
    QSet<QString> m_sweptFolders;
    QString m_failure;
};
