/*
 * Opens, reads, imports and saves client files for the ClientReturn. Opening first offers to save
 * unsaved work. It then reads the whole file into an InputFile, reads the version tag, and sends
 * the bytes either to a plain read or to a prior-year import. ReadClientFile resets the return and
 * reads every item into a fresh ReturnFields, which fill installs. Saving goes through QSaveFile,
 * so the old file stays in place until the commit, and a prior-year file is never overwritten.
 * Change tracking is paused during reads and writes, and changeWatchRearmed is emitted after every
 * save attempt.
 */
#include "files/ClientFiles.h"

#include "files/ClientFileReader.h"
#include "files/ClientFileWriter.h"
#include "files/EarliestLayout.h"
#include "files/PriorYearImport.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Interaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

using Answer = Interaction::Answer;
using Icon = Interaction::Icon;

namespace {

// More than any client file holds; a larger file is read only this far.
constexpr qint64 MaxClientFileBytes = 64 * 1024 * 1024;
// Enough of a file's start to hold its version tag.
constexpr qint64 TagProbeBytes = 4096;

const QString NoDataLoaded = QStringLiteral("Because of this error, no data was loaded.");
const QString NoDataSaved = QStringLiteral("Because of this error, no data was saved.");

// Change notifications are ignored while the object lives.
class ChangeTrackingPause {
public:
    // The destructor turns tracking back on for every way out of the scope, early returns
    // included, whatever the state was before.
    explicit ChangeTrackingPause(ClientReturn& r) : m_return(r) { m_return.setTrackChanges(false); }
    ~ChangeTrackingPause() { m_return.setTrackChanges(true); }
    ChangeTrackingPause(const ChangeTrackingPause&) = delete;
    ChangeTrackingPause& operator=(const ChangeTrackingPause&) = delete;

private:
    ClientReturn& m_return;
};

// Reads only the first TagProbeBytes. A file that cannot be opened or has no readable tag counts
// as not prior-year, so a write to it goes ahead.
bool isPriorYearFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(TagProbeBytes);
    ClientFileReader reader(start);
    const std::optional<QString> tag = reader.readTag();
    return tag && layoutOfTag(*tag) == FileLayout::PriorYear;
}

SystemError openFailure(const QString& path)
{
    // A directory is reported as EISDIR; any other failure comes from SystemError::last with EIO
    // passed to it.
    return SystemError::last(QFileInfo(path).isDir() ? EISDIR : EIO);
}

// Opens the file that replaces `path` once committed; the error when it
// cannot. A file that may not be written is not replaced either.
std::optional<SystemError> openForOutput(QSaveFile& out, const QString& path)
{
    // Checked before opening, so a directory or a read-only file gets its own error instead of a
    // generic failure.
    const QFileInfo existing(path);
    if (existing.isDir())
        return SystemError::of(EISDIR);
    if (existing.exists() && !existing.isWritable())
        return SystemError::of(EACCES);
    // Cleared so that SystemError::last cannot report an errno left over from an earlier call.
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return SystemError::last(EIO);
    return std::nullopt;
}

QString missedItemsText(const std::vector<ItemIssue>& missed)
{
    // Requires at least one issue. Only the first is given in full and the rest are counted: three
    // missed items show the first text and "2 more items".
    QString text = missed.front().text();
    if (missed.size() > 1)
        text += QStringLiteral("\n%1 more items did not fit their fields.").arg(missed.size() - 1);
    return text;
}

} // namespace

// Reads the file once, when constructed. When opened is false, only openError means anything. Read
// and close errors are kept apart because after a good read a close error still lets the data
// load, with a warning.
struct ClientFiles::InputFile {
    bool opened = false;
    SystemError openError;
    QByteArray bytes;
    std::optional<SystemError> readError;
    std::optional<SystemError> closeError;

    explicit InputFile(const QString& path)
    {
        QFile file(path);
        errno = 0;
        if (!file.open(QIODevice::ReadOnly)) {
            openError = openFailure(path);
            return;
        }
        opened = true;
        errno = 0;
        const qint64 size = file.size();
        // A size of 0 or less, which a file of unknown size can report, still reads up to
        // MaxClientFileBytes.
        bytes = file.read(size > 0 ? std::min(size, MaxClientFileBytes) : MaxClientFileBytes);
        if (file.error() != QFileDevice::NoError)
            readError = SystemError::last(EIO);
        errno = 0;
        file.close();
        // A close error is recorded only when the read itself succeeded.
        if (!readError && file.error() != QFileDevice::NoError)
            closeError = SystemError::last(EIO);
    }
};

ClientFiles::ClientFiles(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                         QObject* parent)
    : QObject(parent), m_return(clientReturn), m_ui(ui), m_dialogs(clientReturn, settings, folders), m_recent(settings)
{
    // Saves the return asks for come here; the destructor removes the handler so it cannot call a
    // destroyed object.
    m_return.setSaveHandler([this] { SaveReturn(); });
}

ClientFiles::~ClientFiles()
{
    m_return.setSaveHandler({});
}

// The return takes the chosen path before opening. Only an untouched open puts back the previous
// path, which a Save As made during open may have replaced.
bool ClientFiles::openChosenFile(const QString& path)
{
    QString shownPath = m_return.filePath();
    m_return.setFilePath(path);
    const Outcome outcome = open(path, shownPath);
    if (outcome == Outcome::Untouched)
        m_return.setFilePath(shownPath);
    return outcome == Outcome::Read;
}

bool ClientFiles::OpenClientFile(const QString& path)
{
    QString shownPath = m_return.filePath();
    return open(path, shownPath) == Outcome::Read;
}

ClientFiles::Outcome ClientFiles::open(const QString& path, QString& shownPath)
{
    // With unsaved changes, Cancel stops the open and No discards the changed mark. Yes runs Save
    // As, and if it wrote a file, that file becomes the shown path. A cancelled or failed save
    // still lets the open go on.
    if (m_return.isChanged()) {
        const Answer answer = m_ui.ask({QStringLiteral("Do you wish to save your work before opening another file?"),
                                        QStringLiteral("Save Your Changes?"), Interaction::Buttons::YesNoCancel,
                                        Icon::Question, Answer::Cancel});
        if (answer == Answer::Cancel)
            return Outcome::Untouched;
        QString target;
        if (answer == Answer::No)
            m_return.setChanged(false);
        else if (SaveReturnAs(target))
            shownPath = target;
    }
    // The pause lasts through the read, the dispatch and fill.
    ChangeTrackingPause pause(m_return);
    const InputFile input(path);
    if (!input.opened) {
        m_ui.tell(failureText(QStringLiteral("The file could not be opened."), {}, input.openError, NoDataLoaded),
                  QStringLiteral("File NOT Opened"), Icon::Critical);
        return Outcome::Untouched;
    }
    // Recorded as a recent file once it opens, even if reading it fails afterwards.
    m_recent.RememberOpenedFile(path);
    if (input.readError) {
        tellCorrupted({}, *input.readError);
        return Outcome::Untouched;
    }
    return dispatch(path, input, shownPath);
}

ClientFiles::Outcome ClientFiles::dispatch(const QString& path, const InputFile& input, const QString& shownPath)
{
    ClientFileReader reader(input.bytes);
    const std::optional<QString> tag = reader.readTag();
    // A file without a readable tag is reported as having no data, together with the reader's
    // damage text.
    if (!tag) {
        tellCorrupted(reader.damage()->text(), SystemError::of(ENODATA));
        return Outcome::Untouched;
    }
    switch (const FileLayout layout = layoutOfTag(*tag)) {
    case FileLayout::ProgramYear: {
        const Outcome outcome = ReadClientFile(reader, input, shownPath, layout);
        // Any read of this year's layout, even a partial one, clears must-save-as.
        if (outcome != Outcome::Untouched)
            m_return.setMustSaveAs(false);
        return outcome;
    }
    case FileLayout::PriorYear:
    case FileLayout::Earliest: return importPriorYear(reader, input, shownPath, layout);
    case FileLayout::Unrecognized: break;
    }
    m_ui.tell(QStringLiteral("Sorry, Unrecognizable File Format:\n\n") + path, Edition::applicationTitle(),
              Icon::Exclamation);
    return Outcome::Untouched;
}

ClientFiles::Outcome ClientFiles::importPriorYear(ClientFileReader& reader, const InputFile& input,
                                                  const QString& shownPath, FileLayout layout)
{
    // A batch run imports without asking.
    if (!m_return.batchRunning() && m_ui.ask(PriorYearImport::question()) != Answer::Yes)
        return Outcome::Untouched;
    // Set before reading, so the first save of an imported return asks for a new file name.
    m_return.setMustSaveAs(true);
    const Outcome outcome = ReadClientFile(reader, input, shownPath, layout);
    if (!m_return.batchRunning() && (outcome == Outcome::Read || outcome == Outcome::PartlyRead)) {
        // The imported return is not last year's file: it is new work.
        m_return.setTrackChanges(true);
        m_return.MarkChanged();
    }
    return outcome;
}

ClientFiles::Outcome ClientFiles::ReadClientFile(ClientFileReader& reader, const InputFile& input,
                                                 const QString& shownPath, FileLayout layout)
{
    // The reset keeps FilePath. A save it asks for goes to the file of the
    // return on screen, never to the file about to be read.
    const QString kept = m_return.filePath();
    m_return.setFilePath(shownPath);
    // The reset runs with the shown return's path in place. A false result leaves the return as it
    // was and the open untouched.
    const bool reset = m_return.MakeNew(m_ui);
    m_return.setFilePath(kept);
    if (!reset)
        return Outcome::Untouched;
    // Turned off again after the reset, for the rest of the read.
    m_return.setTrackChanges(false);

    // Every item of the file is read, so an empty return is as good a start
    // as the reset one.
    ReturnFields read;
    // Items go into a separate ReturnFields, so a damaged file leaves the reset, empty return on
    // screen.
    bool complete = false;
    {
        BusyPointer busy(m_ui);
        complete = reader.readItems(read, itemRowsOf(layout));
    }
    if (!complete) {
        // The emptied return is no longer tied to the file that failed to read.
        m_return.setFilePath({});
        // A file that ended before its last item reports ENODATA; any other damage reports
        // EBADMSG.
        tellCorrupted(reader.damage()->text(), SystemError::of(reader.endedEarly() ? ENODATA : EBADMSG));
        return Outcome::Emptied;
    }
    return fill(std::move(read), reader, input, layout);
}

ClientFiles::Outcome ClientFiles::fill(ReturnFields&& read, const ClientFileReader& reader, const InputFile& input,
                                       FileLayout layout)
{
    carryOverPreparerPtin(read);
    const int locations = settleLocationAddresses(read);
    // Location 1 becomes current; the caption changes only when at least one location has an
    // address.
    m_return.setCurrentLocation(1);
    if (locations > 0)
        Q_EMIT schedulesCaptionChanged(QStringLiteral("Schedules - Loc. 1"));
    if (input.closeError) {
        m_ui.tell(failureText(QStringLiteral("The input file was not successfully closed."), {}, *input.closeError,
                              QStringLiteral("All data from the file WAS SUCCESSFULLY LOADED, but this error is an "
                                             "indication that the current state of your system is strained, and it is "
                                             "possible that you may have difficulty saving any changes to it later.")),
                  QStringLiteral("File Data Loaded Successfully, But File Not Closed"), Icon::Exclamation);
    }
    read.grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, Edition::exclusionText());
    {
        BusyPointer busy(m_ui);
        // A file in this year's layout replaces the fields as they are; older layouts are
        // converted into the current fields by ImportPriorYearFile.
        if (layout == FileLayout::ProgramYear)
            m_return.fields() = std::move(read);
        else
            PriorYearImport::ImportPriorYearFile(std::move(read), m_return.fields(), m_ui, layout);
        Q_EMIT m_return.fieldsReplaced();
    }
    if (!reader.missed().empty()) {
        // Saving what was read must not silently replace the file it came from.
        m_return.setFilePath({});
        m_ui.tell(failureText(QStringLiteral("The input file was not successfully loaded."),
                              missedItemsText(reader.missed()), SystemError::of(EINVAL),
                              QStringLiteral("It is possible that some data from the file was successfully loaded, "
                                             "but at least one item was missed.")),
                  QStringLiteral("File Data Not Successfully Loaded"), Icon::Critical);
        return Outcome::PartlyRead;
    }
    // Only a complete read marks the return unchanged and remembers its folder for the open
    // dialog.
    m_return.setTitle(TitleState::Unchanged, m_return.filePath());
    m_return.setChanged(false);
    m_dialogs.DialogDirectory(DialogAction::Set, DialogKind::Open, m_return.filePath());
    return Outcome::Read;
}

bool ClientFiles::WriteClientFile(const QString& path)
{
    ChangeTrackingPause pause(m_return);
    // A prior-year file is never overwritten; the save fails here without a message.
    if (isPriorYearFile(path))
        return false;
    std::optional<ItemIssue> refused;
    // The bytes are built first, but a refusal is reported only after the output file has opened;
    // cancelWriting then leaves any existing file as it was.
    const QByteArray bytes = clientFileBytes(m_return.fields(), &refused);

    QSaveFile out(path);
    if (const std::optional<SystemError> error = openForOutput(out, path)) {
        tellOutputFailure(QStringLiteral("The file could not be opened for output."), {}, *error, NoDataSaved,
                          QStringLiteral("File NOT Opened"));
        return false;
    }
    const QString writeFailed = QStringLiteral("An error occurred while writing to the output file.");
    if (refused) {
        out.cancelWriting();
        tellOutputFailure(writeFailed, refused->text(), SystemError::of(EILSEQ), NoDataSaved,
                          QStringLiteral("File Output Error"));
        return false;
    }
    errno = 0;
    if (out.write(bytes) != bytes.size()) {
        // The error is taken before cancelWriting, so any errno from the cancel cannot replace it.
        const SystemError error = SystemError::last(EIO);
        out.cancelWriting();
        tellOutputFailure(writeFailed, {}, error, NoDataSaved, QStringLiteral("File Output Error"));
        return false;
    }
    errno = 0;
    if (!out.commit()) {
        // The old file is still in place: the return stays marked as not saved.
        tellOutputFailure(QStringLiteral("An error occurred while closing the output file."), {},
                          SystemError::last(EIO), QStringLiteral("Your data was NOT saved."),
                          Edition::applicationTitle());
        return false;
    }
    // Only a committed write retitles the window, clears the changed mark and remembers the folder
    // for Save As.
    m_return.setTitle(TitleState::Unchanged, path);
    m_return.setChanged(false);
    m_dialogs.DialogDirectory(DialogAction::Set, DialogKind::SaveAs, path);
    return true;
}

void ClientFiles::SaveReturn()
{
    // A return that must be saved under a new name, or that has no path, goes through Save As. The
    // watch is rearmed whatever the outcome.
    if (m_return.mustSaveAs() || m_return.filePath().isEmpty())
        SaveReturnAs();
    else
        WriteClientFile(m_return.filePath());
    Q_EMIT changeWatchRearmed();
}

// Sets target only once a file is chosen, and does not change the return's file path.
bool ClientFiles::SaveReturnAs(QString& target)
{
    const std::optional<QString> chosen = chooseSaveFile();
    if (!chosen)
        return false;
    target = *chosen;
    return writeChosenFile(*chosen);
}

// Sets the return's file path to the chosen file before writing, whether or not the write
// succeeds.
bool ClientFiles::SaveReturnAs()
{
    const std::optional<QString> chosen = chooseSaveFile();
    if (!chosen)
        return false;
    m_return.setFilePath(*chosen);
    return writeChosenFile(*chosen);
}

std::optional<QString> ClientFiles::chooseSaveFile()
{
    return m_ui.chooseSaveFile(m_dialogs.saveRequest());
}

// Only a successful write adds the file to the recent list and clears must-save-as.
// changeWatchRearmed is emitted either way; on the SaveReturn path it is emitted a second time
// afterwards.
bool ClientFiles::writeChosenFile(const QString& path)
{
    const bool written = WriteClientFile(path);
    if (written) {
        m_recent.RememberOpenedFile(path);
        m_return.setMustSaveAs(false);
    }
    Q_EMIT changeWatchRearmed();
    return written;
}

void ClientFiles::tellCorrupted(const QString& where, const SystemError& error)
{
    m_ui.tell(failureText(QStringLiteral("The file is either corrupted, outdated, or not a supported file type."),
                          where, error, NoDataLoaded),
              QStringLiteral("Incorrect or Corrupted File "), Icon::Critical);
}

void ClientFiles::tellOutputFailure(const QString& sentence, const QString& where, const SystemError& error,
                                    const QString& consequence, const QString& title)
{
    m_ui.tell(failureText(sentence, where, error, consequence), title, Icon::Critical);
}
