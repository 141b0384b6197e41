/*
 * Imports prior-year client files one at a time into a destination folder. Each file is opened
 * through ClientFiles, its write is staged with the shared GroupWriter, and results are reported
 * in source order. Files the writer has not yet finished wait in m_writing in hand-over order, so
 * that each list the writer returns pairs with the front of m_writing, index by index. commit
 * drains the writer, and it is called before any result that is not Imported is reported, before a
 * question is asked, and when the run ends. Totals are counted in report, once for each result.
 */
#include "document/BatchImport.h"

#include "document/BatchMode.h"
#include "document/ClientFiles.h"
#include "io/LocalFiles.h"
#include "io/ReadAhead.h"
#include "model/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

BatchImport::BatchImport(ClientFiles& files, Interaction& ui) : m_files(files), m_ui(ui) {}

Interaction::Question BatchImport::overwriteQuestion(const QString& destination)
{
    return {QStringLiteral("File ") + destination + QStringLiteral(" already exists.\nDo you wish to overwrite it?"),
            QString(), Interaction::Buttons::YesNo, Interaction::Icon::None, Interaction::Answer::No};
}

BatchImport::FileResult BatchImport::importFile(const QString& source, const std::function<ClientFileInput()>& read,
                                                const QString& folder, Overwrite overwrite)
{
    // A slash is added only when the folder lacks one, so "out" and "out/" both give "out/"
    // followed by the this-year name of the source.
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    FileResult result{source, folder + separator + Paths::thisYearFileName(source), Status::Failed, {}};
    aboutFile(source);
    // Any failure still held from before is taken and dropped, so the failure taken below belongs
    // to this file alone.
    m_files.takeFailure();
    if (!m_files.OpenClientFile(source, read)) {
        result.failure = m_files.takeFailure();
        return result;
    }
    // A file that can be opened for reading is there already, and so is one
    // this batch wrote and has yet to put in place, a pipe or device by that
    // name (it is not read: that would wait for a writer) and a link, even
    // one to nothing.
    QFile existing;
    const bool exists = writing(result.destination) || !LocalFiles::openForReading(existing, result.destination) ||
                        LocalFiles::otherThanRegularFile(result.destination) ||
                        QFileInfo(result.destination).isSymLink();
    if (exists) {
        // Nothing waits to be put in place while the user thinks.
        if (overwrite == Overwrite::Ask)
            commit();
        // Always replaces without asking and Never skips every existing destination. Ask replaces
        // only on Yes, and No is the question's default.
        const bool replace = overwrite == Overwrite::Always ||
                             (overwrite == Overwrite::Ask &&
                              m_ui.ask(overwriteQuestion(result.destination)) == Interaction::Answer::Yes);
        if (!replace) {
            result.status = Status::Skipped;
            return result;
        }
    }
    // Replace is used only for a destination that was found here. Any other file is staged with
    // KeepExisting, so one that appears before the commit shows up as EEXIST at the Commit step,
    // which reportWritten counts as skipped.
    const SaveTemporaries::Placing placing =
        exists ? SaveTemporaries::Placing::Replace : SaveTemporaries::Placing::KeepExisting;
    if (m_files.StageClientFile(result.destination, m_writer, placing))
        result.status = Status::Imported;
    else
        result.failure = m_files.takeFailure();
    return result;
}

BatchImport::Totals BatchImport::run(const QStringList& sources, const QString& folder, Overwrite overwrite,
                                     const std::function<bool(int)>& before,
                                     const std::function<void(const FileResult&)>& after)
{
    m_totals = {};
    m_after = after;
    // Each importFile gets a reader that takes entry i from readAhead, which was built from the
    // same list, so the indexes match.
    ReadAhead readAhead(sources);
    for (int i = 0; i < sources.size(); ++i) {
        // A cancelled batch still reaches the final commit below, so files already handed to the
        // writer are put in place and reported.
        if (before && !before(i)) {
            m_totals.cancelled = true;
            break;
        }
        const FileResult result = importFile(
            sources[i], [&readAhead, i] { return readAhead.take(i); }, folder, overwrite);
        if (result.status != Status::Imported) {
            // The files before it are reported first.
            commit();
            report(result);
            continue;
        }
        // An imported file is not reported yet. It waits in m_writing, and whatever the writer has
        // finished so far is matched against the front of m_writing.
        m_writing.push_back(result);
        reportWritten(m_writer.takeWritten());
    }
    // Draining the writer before returning means every file is in place, or has failed, when run
    // ends.
    commit();
    m_after = {};
    return m_totals;
}

void BatchImport::commit()
{
    reportWritten(m_writer.finish());
}

void BatchImport::aboutFile(const QString& source)
{
    if (m_about)
        m_about(source);
}

void BatchImport::reportWritten(const std::vector<GroupWriter::Written>& written)
{
    // The writer gives the files back in the order they were handed over.
    for (std::size_t i = 0; i < written.size(); ++i) {
        // written[i] pairs with m_writing[i]; this holds only while the writer returns entries in
        // hand-over order and never more entries than m_writing holds.
        FileResult& result = m_writing[i];
        // The about callback learns the source again before any message for it, since a write
        // failure is told long after its file was imported.
        aboutFile(result.source);
        // A destination that appeared meanwhile is tested first, so such a file is counted as
        // skipped and never reported as a write failure.
        if (appearedMeanwhile(written[i])) {
            result.status = Status::Skipped;
            result.appeared = true;
        } else if (!written[i].placed()) {
            m_files.tellWriteFailure(written[i]);
            result.status = Status::Failed;
            result.failure = m_files.takeFailure();
        } else if (written[i].unconfirmed) {
            m_files.tellUnconfirmedWrite(written[i]);
        }
        report(result);
    }
    // Only the entries just reported are removed, which leaves later hand-overs at the front for
    // the next call.
    m_writing.erase(m_writing.begin(), m_writing.begin() + static_cast<std::ptrdiff_t>(written.size()));
}

bool BatchImport::appearedMeanwhile(const GroupWriter::Written& written)
{
    // Both conditions are needed: EEXIST at any step other than Commit stays a write failure.
    return written.failure && written.failure->step == CommitGroup::Step::Commit &&
           written.failure->error.number == EEXIST;
}

bool BatchImport::writing(const QString& destination) const
{
    return std::any_of(m_writing.begin(), m_writing.end(),
                       [&](const FileResult& result) { return result.destination == destination; });
}

void BatchImport::report(const FileResult& result)
{
    // Each result counts once, in the total for its final status, and then goes to the after
    // callback when one is set.
    switch (result.status) {
    case Status::Imported: ++m_totals.imported; break;
    case Status::Failed: ++m_totals.failed; break;
    case Status::Skipped: ++m_totals.skipped; break;
    }
    if (m_after)
        m_after(result);
}
