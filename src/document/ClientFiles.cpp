/*
 * Opens, reads and saves the return's client files, and words each failure for the user. An open
 * asks to save the return on screen; outside a batch it then has ClientFileAccess stage a lock and
 * offer a recovered copy, reads the bytes, picks a reading by the file's version tag and fills the
 * return, importing prior-year layouts, before finishOpen settles the lock and read-only state. A
 * save checks the read-only, prior-year and changed-on-disk states, then mayWrite checks locks,
 * the kind of output and leftover files before WholeSaveFile writes and commits. Every message
 * shown with an icon is also kept for takeFailure.
 */
#include "document/ClientFiles.h"

#include "engine/PriorYearImport.h"
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "io/EarliestLayout.h"
#include "io/LocalFiles.h"
#include "io/SaveCommit.h"
#include "io/SaveTemporaries.h"
#include "io/WholeSaveFile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/FileNames.h"
#include "model/Interaction.h"
#include "model/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

using Answer = Interaction::Answer;
using Icon = Interaction::Icon;

namespace {

// Enough of a file's start to hold its version tag.
constexpr qint64 TagProbeBytes = 4096;

const QString NoDataLoaded = QStringLiteral("Because of this error, no data was loaded.");
const QString NoDataSaved = QStringLiteral("Because of this error, no data was saved.");
const QString WriteFailed = QStringLiteral("An error occurred while writing to the output file.");

// Change notifications are ignored while the object lives.
class ChangeTrackingPause {
public:
    explicit ChangeTrackingPause(ClientReturn& r) : m_return(r) { m_return.setTrackChanges(false); }
    // Tracking is switched on at the end whatever it was before, so a pause inside another ends
    // the outer one's pause too.
    ~ChangeTrackingPause() { m_return.setTrackChanges(true); }
    ChangeTrackingPause(const ChangeTrackingPause&) = delete;
    ChangeTrackingPause& operator=(const ChangeTrackingPause&) = delete;

private:
    ClientReturn& m_return;
};

bool isPriorYearFile(const QString& path)
{
    // An output that is not a regular file (a pipe, /dev/stdout) is never
    // read: the read would wait for a writer.
    QFile file;
    // A result that tests true stops the probe, and the file does not count as a prior-year one.
    if (LocalFiles::openForReading(file, path))
        return false;
    // Only the start is read, TagProbeBytes at most, enough to hold the tag.
    const QByteArray start = file.read(TagProbeBytes);
    ClientFileReader reader(start);
    const std::optional<QString> tag = reader.readTag();
    return tag && layoutOfTag(*tag) == FileLayout::PriorYear;
}

// Why `path` may not be replaced by a written file; nothing when it may.
std::optional<SystemError> outputRefusal(const QString& path)
{
    if (std::optional<SystemError> refused = LocalFiles::otherThanRegularFile(path))
        return refused;
    // The save goes through Qt, which would write a name with other bytes.
    if (!FileNames::isPlainText(path))
        return SystemError::of(EILSEQ);
    const QFileInfo existing(path);
    if (existing.isDir())
        return SystemError::of(EISDIR);
    // The system's own reason: a read-only file system is not a permission.
    errno = 0;
    // Only an existing file is checked for write access; errno is zeroed first so that a stale
    // error from an earlier call is not the one reported.
    if (existing.exists() && ::access(FileNames::encode(path).constData(), W_OK) != 0)
        return SystemError::last(EACCES);
    return std::nullopt;
}

// Only the first missed item is worded and the rest are counted: three missed give the first's
// text and "2 more items did not fit their fields.". The list must not be empty; fill calls this
// only when it is not.
QString missedItemsText(const std::vector<ItemIssue>& missed)
{
    QString text = missed.front().text();
    if (missed.size() > 1)
        text += QStringLiteral("\n%1 more items did not fit their fields.").arg(missed.size() - 1);
    return text;
}

} // namespace

ClientFiles::ClientFiles(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                         QObject* parent)
    : QObject(parent), m_return(clientReturn), m_ui(ui), m_dialogs(clientReturn, settings, folders), m_recent(settings),
      m_access(ui, settings)
{
    // The return's own save requests run SaveReturn; the destructor clears the handler so the
    // return never calls into a destroyed object.
    m_return.setSaveHandler([this] { SaveReturn(); });
    // A return made new or closed holds no file: its lock goes.
    connect(&m_return, &ClientReturn::resetDone, this, [this] { m_access.release(); });
}

ClientFiles::~ClientFiles()
{
    m_return.setSaveHandler({});
}

bool ClientFiles::OpenClientFile(const QString& path)
{
    return OpenClientFile(path, [&path] { return ClientFileInput::read(path); });
}

bool ClientFiles::OpenClientFile(const QString& path, const std::function<ClientFileInput()>& read)
{
    // The return on screen is saved to a file of its own choosing; the file
    // about to be read is not altered by it.
    const Answer answer =
        m_return.askToSaveChanges(m_ui, UnsavedChangesMoment::OpeningAnother, [this] { SaveReturnAs(); });
    // Cancelling the save question stops the open before anything is locked or read.
    if (answer == Answer::Cancel)
        return false;
    // A batch and varno-cli take no locks: they read a file and let it go.
    const bool ownSession = !m_return.batchRunning();
    // Only the program's own session takes a lock and may be offered a recovered copy; a batch
    // reads through `read` as given.
    bool recovering = false;
    std::function<ClientFileInput()> readFile = read;
    if (ownSession) {
        std::optional<std::function<ClientFileInput()>> prepared = prepareOpen(path, read, &recovering);
        if (!prepared)
            return false;
        readFile = std::move(*prepared);
    }
    // Tracking stays off while the file is read and the return filled, so the fill does not mark
    // the return changed; it comes back on when the open ends.
    ChangeTrackingPause pause(m_return);
    const ClientFileInput input = readFile();
    bool wasRead = false;
    // A file that could not be opened leaves the return as it was.
    if (!input.opened) {
        tell(failureText(QStringLiteral("The file could not be opened."), {}, input.openError, NoDataLoaded),
             QStringLiteral("File NOT Opened"), Icon::Critical);
    } else {
        // A batch opens hundreds of files: none of them belongs in the recent
        // files, and rewriting the settings file for each would slow it down.
        if (ownSession)
            m_recent.RememberOpenedFile(path);
        // A read error reports the file as damaged without parsing any bytes that came.
        if (input.readError)
            tellCorrupted({}, *input.readError);
        else
            wasRead = dispatch(path, input) == Outcome::Read;
    }
    // finishOpen runs whether the read went through or not: on failure it gives back or drops the
    // staged lock.
    if (ownSession)
        finishOpen(path, input, wasRead, recovering);
    // PartlyRead and Emptied count as not read: the staged lock is dropped and the caller sees
    // false.
    return wasRead;
}

// Gives the reader to use, for the file or for a recovered copy, and nothing when the user cancels
// at the lock question; `recovering` tells whether a copy was chosen.
std::optional<std::function<ClientFileInput()>>
ClientFiles::prepareOpen(const QString& path, const std::function<ClientFileInput()>& read, bool* recovering)
{
    if (!m_access.prepareOpen(path))
        return std::nullopt;
    const std::optional<QString> copy = m_access.offerRecovery(path);
    *recovering = copy.has_value();
    if (!copy)
        return read;
    // The copy's path is captured by value, since the function outlives the local optional.
    return [copy = *copy] { return ClientFileInput::read(copy); };
}

void ClientFiles::finishOpen(const QString& path, const ClientFileInput& input, bool read, bool recovering)
{
    if (!read) {
        m_access.openFailed();
        return;
    }
    // The stamp is the file's on disk, not the recovered copy's: a save
    // replaces the file as it was opened.
    m_access.opened(path, recovering ? ClientFileInput::read(path).bytes : input.bytes);
    // Read-only follows the user's answer at the lock question.
    m_return.setReadOnly(m_access.mode() == ClientFileAccess::Mode::ReadOnly);
    // A recovered copy holds work the file on disk lacks, so the return is marked changed;
    // tracking is switched on before MarkChanged because the caller's pause has it off.
    if (recovering) {
        m_return.setTrackChanges(true);
        m_return.MarkChanged();
    }
}

// This year's layout is read directly, the prior-year and earliest layouts go through the import,
// and an unrecognized tag is refused with the return untouched.
ClientFiles::Outcome ClientFiles::dispatch(const QString& path, const ClientFileInput& input)
{
    ClientFileReader reader(input.bytes);
    const std::optional<QString> tag = reader.readTag();
    if (!tag) {
        // A file with no tag is told as damaged with ENODATA before the return is reset.
        tellCorrupted(reader.damage()->text(), SystemError::of(ENODATA));
        return Outcome::Untouched;
    }
    switch (const FileLayout layout = layoutOfTag(*tag)) {
    case FileLayout::ProgramYear: return ReadClientFile(reader, input, path, layout);
    case FileLayout::PriorYear:
    case FileLayout::Earliest: return importPriorYear(reader, input, path, layout);
    case FileLayout::Unrecognized: break;
    }
    tell(QStringLiteral("Sorry, Unrecognizable File Format:\n\n") + FileNames::readable(path),
         Edition::applicationTitle(), Icon::Exclamation);
    return Outcome::Untouched;
}

ClientFiles::Outcome ClientFiles::importPriorYear(ClientFileReader& reader, const ClientFileInput& input,
                                                  const QString& path, FileLayout layout)
{
    // Outside a batch the user confirms the import first; a batch imports without asking.
    if (!m_return.batchRunning() && m_ui.ask(PriorYearImport::question()) != Answer::Yes)
        return Outcome::Untouched;
    // Marked before reading, so a later Save never writes over the prior-year file the return came
    // from.
    m_return.requireSaveAs();
    const Outcome outcome = ReadClientFile(reader, input, path, layout);
    // In a batch the imported return is not marked changed.
    if (!m_return.batchRunning() && (outcome == Outcome::Read || outcome == Outcome::PartlyRead)) {
        // The imported return is not last year's file: it is new work.
        m_return.setTrackChanges(true);
        m_return.MarkChanged();
    }
    return outcome;
}

ClientFiles::Outcome ClientFiles::ReadClientFile(ClientFileReader& reader, const ClientFileInput& input,
                                                 const QString& path, FileLayout layout)
{
    // A save the reset asks for goes to the file of the return on screen,
    // never to the file about to be read.
    if (!m_return.MakeNew(m_ui))
        return Outcome::Untouched;
    // Tracking is off for the fill whatever MakeNew left it at.
    m_return.setTrackChanges(false);

    // Every item of the file is read, so an empty return is as good a start
    // as the reset one.
    ReturnFields read;
    bool complete = false;
    {
        BusyPointer busy(m_ui);
        complete = reader.readItems(read, itemRowsOf(layout));
    }
    // An incomplete read leaves the return reset and empty (Emptied): ENODATA when the file ended
    // early, EBADMSG for any other damage.
    if (!complete) {
        tellCorrupted(reader.damage()->text(), SystemError::of(reader.endedEarly() ? ENODATA : EBADMSG));
        return Outcome::Emptied;
    }
    return fill(std::move(read), reader, input, path, layout);
}

// Settles the fields read, then moves them into the return in one step for this year's layout, or
// through the prior-year import for the others, emitting fieldsReplaced once.
ClientFiles::Outcome ClientFiles::fill(ReturnFields&& read, const ClientFileReader& reader,
                                       const ClientFileInput& input, const QString& path, FileLayout layout)
{
    carryOverPreparerPtin(read);
    // The view starts at location 1; the schedules caption changes only when the file has at least
    // one location.
    const int locations = settleLocationAddresses(read);
    m_return.setCurrentLocation(1);
    if (locations > 0)
        Q_EMIT schedulesCaptionChanged(QStringLiteral("Schedules - Loc. 1"));
    // A close error after a full read is only a warning: the data still goes into the return.
    if (input.closeError) {
        tell(failureText(QStringLiteral("The input file was not successfully closed."), {}, *input.closeError,
                         QStringLiteral("All data from the file WAS SUCCESSFULLY LOADED, but this error is an "
                                        "indication that the current state of your system is strained, and it is "
                                        "possible that you may have difficulty saving any changes to it later.")),
             QStringLiteral("File Data Loaded Successfully, But File Not Closed"), Icon::Exclamation);
    }
    read.grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, Edition::exclusionText());
    {
        BusyPointer busy(m_ui);
        if (layout == FileLayout::ProgramYear)
            m_return.fields() = std::move(read);
        else
            PriorYearImport::ImportPriorYearFile(std::move(read), m_return.fields(), m_ui, layout);
        Q_EMIT m_return.fieldsReplaced();
    }
    if (!reader.missed().empty()) {
        // Saving what was read must not silently replace the file it came
        // from: the return keeps no file.
        tell(failureText(QStringLiteral("The input file was not successfully loaded."),
                         missedItemsText(reader.missed()), SystemError::of(EINVAL),
                         QStringLiteral("It is possible that some data from the file was successfully loaded, "
                                        "but at least one item was missed.")),
             QStringLiteral("File Data Not Successfully Loaded"), Icon::Critical);
        return Outcome::PartlyRead;
    }
    // A name that is not UTF-8 cannot be written again: the return is saved
    // under a name of the user's choosing.
    m_return.opened(path, layout != FileLayout::ProgramYear || !FileNames::isPlainText(path));
    // The file's folder becomes the Open dialog's folder.
    m_dialogs.DialogDirectory(DialogAction::Set, DialogKind::Open, path);
    return Outcome::Read;
}

// Runs every check a write needs and tells the reason for each refusal, except a prior-year
// target, which is refused here without a message.
bool ClientFiles::mayWrite(const QString& path)
{
    if (isPriorYearFile(path))
        return false;
    if (const std::optional<LockHolder> holder = m_access.lockedByOther(path)) {
        tellLocked(path, *holder);
        return false;
    }
    if (const std::optional<SystemError> error = outputRefusal(path)) {
        tellOpenForOutputFailure(*error);
        return false;
    }
    // Once a session for each folder written to: a batch writes hundreds of
    // files into one.
    const QString folder = Paths::folderOf(QFileInfo(path).absoluteFilePath());
    if (!m_sweptFolders.contains(folder)) {
        m_sweptFolders.insert(folder);
        settleLeftovers(folder, SaveTemporaries::sweepFolder(folder));
    }
    return true;
}

void ClientFiles::settleLeftovers(const QString& folder, const SaveTemporaries::Leftovers& leftovers)
{
    const QString title = QStringLiteral("Files Left in the Folder");
    // An empty folder is the current one, shown as ".".
    const QString where = FileNames::readable(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Two kinds of leftovers are handled in turn: whole files whose client file is missing,
    // offered to be put in place, and files named in an earlier style, offered for removal. In a
    // batch neither question is asked, and the list is told with no icon, so nothing is kept as a
    // failure.
    if (!leftovers.unplaced.empty()) {
        QString names;
        for (const SaveTemporaries::Found& found : leftovers.unplaced)
            names += QStringLiteral("\n") + FileNames::readable(QFileInfo(found.path).fileName());
        const QString text = QStringLiteral("Saves that did not finish left whole client files in ") + where +
                             QStringLiteral(", and the client files they were for are missing:") + names +
                             QStringLiteral("\n\n");
        // No is the default in both questions: nothing is moved or removed unless the user answers
        // Yes.
        if (m_return.batchRunning()) {
            tell(text + QStringLiteral("They were left as they are; rename one to its client file's name to keep it."),
                 title, Icon::None);
        } else if (m_ui.ask(
                       {text + QStringLiteral("Yes puts each in place as its client file; No leaves them as they are."),
                        title, Interaction::Buttons::YesNo, Icon::Question, Answer::No}) == Answer::Yes) {
            QString notPlaced;
            // Each file is placed on its own; those that fail are named together in one message.
            for (const SaveTemporaries::Found& found : leftovers.unplaced)
                if (!SaveTemporaries::placeUnplaced(found))
                    notPlaced += QStringLiteral("\n") + FileNames::readable(QFileInfo(found.path).fileName());
            if (!notPlaced.isEmpty())
                tell(QStringLiteral("These could not be put in place, because a file of their client file's name "
                                    "appeared meanwhile or the folder refused it; they were left as they are:") +
                         notPlaced,
                     title, Icon::Exclamation);
        }
    }
    if (!leftovers.earlierStyle.empty()) {
        QString names;
        for (const QString& path : leftovers.earlierStyle)
            names += QStringLiteral("\n") + FileNames::readable(QFileInfo(path).fileName());
        const QString text = QStringLiteral("These files in ") + where +
                             QStringLiteral(" are named as an earlier version named the temporary files of a save, "
                                            "and are older than their client files: they may be left over from a "
                                            "save, or copies someone made.") +
                             names + QStringLiteral("\n\n");
        if (m_return.batchRunning()) {
            tell(text + QStringLiteral("They were left as they are."), title, Icon::None);
        } else if (m_ui.ask({text + QStringLiteral("Yes removes them; No leaves them as they are."), title,
                             Interaction::Buttons::YesNo, Icon::Question, Answer::No}) == Answer::Yes) {
            QString notRemoved;
            // Each file is removed on its own; those that fail are named together in one message.
            for (const QString& path : leftovers.earlierStyle)
                if (!QFile::remove(path))
                    notRemoved += QStringLiteral("\n") + FileNames::readable(QFileInfo(path).fileName());
            if (!notRemoved.isEmpty())
                tell(QStringLiteral("These could not be removed; they were left as they are:") + notRemoved, title,
                     Icon::Exclamation);
        }
    }
}

void ClientFiles::tellLocked(const QString& path, const LockHolder& holder)
{
    tell(ClientFileAccess::lockedText(path, holder) +
             QStringLiteral("\n\nThe file was not replaced: nothing was saved."),
         QStringLiteral("File In Use"), Icon::Exclamation);
}

void ClientFiles::tellPriorYearTarget(const QString& path)
{
    tell(FileNames::readable(path) +
             QStringLiteral(" is a client file of the year before, which this year's return never replaces.\n\n"
                            "Nothing was saved. Use Save As to save the return under another name."),
         QStringLiteral("File NOT Saved"), Icon::Exclamation);
}

// The bytes are built only after mayWrite passes; an item that clientFileBytes refuses stops the
// save with a message of its own.
std::optional<QByteArray> ClientFiles::outputBytes(const QString& path)
{
    if (!mayWrite(path))
        return std::nullopt;
    std::optional<ItemIssue> refused;
    QByteArray bytes = clientFileBytes(m_return.fields(), &refused);
    if (refused) {
        tellRefusedItem(*refused);
        return std::nullopt;
    }
    return bytes;
}

// Opens the whole-save file, writes all the bytes at once and then commits; a failure at any step
// is told and gives false, and the return is marked saved only after the commit.
bool ClientFiles::WriteClientFile(const QString& path)
{
    ChangeTrackingPause pause(m_return);
    const std::optional<QByteArray> bytes = outputBytes(path);
    if (!bytes)
        return false;
    WholeSaveFile out(path);
    // errno is zeroed before each step so that the reason reported is that step's own.
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        tellOpenForOutputFailure(SystemError::last(EIO));
        return false;
    }
    errno = 0;
    // A short write counts as a failure; the error is taken before cancelWriting, which could
    // change errno.
    if (out.write(*bytes) != bytes->size()) {
        const SystemError error = SystemError::last(EIO);
        out.cancelWriting();
        tellWriteError(error);
        return false;
    }
    errno = 0;
    if (!saveCommit()(out)) {
        tellCommitFailure(SystemError::last(EIO));
        return false;
    }
    m_return.saved(path);
    // A batch's saves take no lock and leave the access state as it is.
    if (!m_return.batchRunning())
        m_access.saved(path, *bytes);
    m_dialogs.DialogDirectory(DialogAction::Set, DialogKind::SaveAs, path);
    return true;
}

// Hands the return to a group writer instead of writing it now; the return is marked saved as soon
// as it is staged, with no disk check and no change to the access state.
bool ClientFiles::StageClientFile(const QString& path, GroupWriter& writer, SaveTemporaries::Placing placing)
{
    ChangeTrackingPause pause(m_return);
    if (!mayWrite(path))
        return false;
    writer.write(path, m_return.fields(), placing);
    m_return.saved(path);
    return true;
}

void ClientFiles::tellWriteFailure(const GroupWriter::Written& written)
{
    // A refused item is told in place of a failure; with neither, nothing is told.
    if (written.refused) {
        tellRefusedItem(*written.refused);
        return;
    }
    if (!written.failure)
        return;
    switch (written.failure->step) {
    case CommitGroup::Step::Open: tellOpenForOutputFailure(written.failure->error); break;
    case CommitGroup::Step::Write: tellWriteError(written.failure->error); break;
    case CommitGroup::Step::Commit: tellCommitFailure(written.failure->error); break;
    }
}

void ClientFiles::tellUnconfirmedWrite(const GroupWriter::Written& written)
{
    if (!written.unconfirmed)
        return;
    tell(failureText(QStringLiteral("The file was written and is in place, but the system could not confirm that its "
                                    "folder is stored on the disk."),
                     written.target, *written.unconfirmed,
                     QStringLiteral("Your data was saved; it may be lost if the computer stops before the disk "
                                    "catches up.")),
         QStringLiteral("File Saved, Not Confirmed"), Icon::Exclamation);
}

void ClientFiles::tellRefusedItem(const ItemIssue& refused)
{
    tellOutputFailure(WriteFailed, refused.text(), SystemError::of(EILSEQ), NoDataSaved,
                      QStringLiteral("File Output Error"));
}

void ClientFiles::tellWriteError(const SystemError& error)
{
    tellOutputFailure(WriteFailed, {}, error, NoDataSaved, QStringLiteral("File Output Error"));
}

void ClientFiles::tellCommitFailure(const SystemError& error)
{
    // The old file is still in place: the return stays marked as not saved.
    tellOutputFailure(QStringLiteral("An error occurred while closing the output file."), {}, error,
                      QStringLiteral("Your data was NOT saved."), Edition::applicationTitle());
}

// Gives the last failure message and clears it, so each one is taken once.
QString ClientFiles::takeFailure()
{
    return std::exchange(m_failure, QString());
}

void ClientFiles::SaveReturn()
{
    // A return that needs Save As or has no file goes to Save As; then read-only, prior-year
    // target and changed-on-disk are checked in turn, and each refusal ends the save.
    if (m_return.mustSaveAs() || m_return.filePath().isEmpty()) {
        SaveReturnAs();
        return;
    }
    const QString path = m_return.filePath();
    if (m_return.isReadOnly()) {
        tell(FileNames::readable(QFileInfo(path).fileName()) +
                 QStringLiteral(" was opened read-only: another copy of the program has it open.\n\n"
                                "Nothing was saved. Use Save As to keep your work in a file of your own."),
             QStringLiteral("File NOT Saved"), Icon::Exclamation);
        return;
    }
    if (isPriorYearFile(path)) {
        tellPriorYearTarget(path);
        return;
    }
    // Unchanged and Overwrite both write; SaveElsewhere goes on to Save As, and Cancel writes
    // nothing.
    switch (m_access.checkDisk(path)) {
    case ClientFileAccess::DiskCheck::Cancel: return;
    case ClientFileAccess::DiskCheck::SaveElsewhere: SaveReturnAs(); return;
    case ClientFileAccess::DiskCheck::Unchanged:
    case ClientFileAccess::DiskCheck::Overwrite: break;
    }
    WriteClientFile(path);
}

// False when the user cancels the choice of a file or the write fails.
bool ClientFiles::SaveReturnAs()
{
    const std::optional<QString> chosen = chooseSaveFile();
    return chosen && writeChosenFile(*chosen);
}

std::optional<QString> ClientFiles::chooseSaveFile()
{
    return m_ui.chooseSaveFile(m_dialogs.saveRequest());
}

bool ClientFiles::writeChosenFile(const QString& path)
{
    if (isPriorYearFile(path)) {
        tellPriorYearTarget(path);
        return false;
    }
    const bool written = WriteClientFile(path);
    // Only a file actually written joins the recent files.
    if (written)
        m_recent.RememberOpenedFile(path);
    return written;
}

void ClientFiles::tellCorrupted(const QString& where, const SystemError& error)
{
    tell(failureText(QStringLiteral("The file is either corrupted, outdated, or not a supported file type."), where,
                     error, NoDataLoaded),
         QStringLiteral("Incorrect or Corrupted File "), Icon::Critical);
}

void ClientFiles::tellOutputFailure(const QString& sentence, const QString& where, const SystemError& error,
                                    const QString& consequence, const QString& title)
{
    tell(failureText(sentence, where, error, consequence), title, Icon::Critical);
}

void ClientFiles::tellOpenForOutputFailure(const SystemError& error)
{
    tellOutputFailure(QStringLiteral("The file could not be opened for output."), {}, error, NoDataSaved,
                      QStringLiteral("File NOT Opened"));
}

void ClientFiles::tell(const QString& text, const QString& title, Interaction::Icon icon)
{
    // Only messages with an icon are kept as the last failure; Icon::None notices, such as a
    // batch's lists of leftovers, are just shown.
    if (icon != Icon::None)
        m_failure = text;
    m_ui.tell(text, title, icon);
}
