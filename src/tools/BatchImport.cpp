/*
 * Imports prior-year client files one by one through ClientFiles, staging each written file into a
 * commit group instead of its destination. A group is put in place by a background task once it
 * holds GroupFiles files or its first file is GroupMilliseconds old, and the import goes on while
 * that runs. An imported file is reported only after its group's commit ends, and becomes Failed
 * if the commit could not place it. A failed or skipped file first commits the files before it, so
 * reports keep the order of the sources. startFlush waits for any earlier commit, so one commit at
 * most is running.
 */
#include "tools/BatchImport.h"

#include "files/ClientFiles.h"
#include "tools/BatchMode.h"

#include <QFile>

#include <algorithm>
#include <memory>

BatchImport::BatchImport(ClientFiles& files, Interaction& ui) : m_files(files), m_ui(ui) {}

Interaction::Question BatchImport::overwriteQuestion(const QString& destination)
{
    return {QStringLiteral("File ") + destination + QStringLiteral(" already exists.\nDo you wish to overwrite it?"),
            QString(), Interaction::Buttons::YesNo, Interaction::Icon::None, Interaction::Answer::No};
}

BatchImport::FileResult BatchImport::importFile(const QString& source, const QString& folder, Overwrite overwrite)
{
    // A folder given with or without a trailing slash gives the same path: "/out" and "/out/" both
    // give "/out/ACME.D16".
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    FileResult result{source, folder + separator + BatchMode::destinationName(source), Status::Failed, {}};
    // Any earlier failure text is dropped, so the text taken below belongs to this file.
    m_files.takeFailure();
    if (!m_files.OpenClientFile(source)) {
        result.failure = m_files.takeFailure();
        return result;
    }
    // A file that can be opened for reading is there already, and so is one
    // this batch wrote and has yet to put in place.
    if (writing(result.destination) || QFile(result.destination).open(QIODevice::ReadOnly)) {
        // Nothing waits to be put in place while the user thinks.
        if (overwrite == Overwrite::Ask)
            commit();
        // Ask replaces only on a Yes; Always replaces without asking; Never keeps the existing
        // file and reports a skip.
        const bool replace = overwrite == Overwrite::Always ||
                             (overwrite == Overwrite::Ask &&
                              m_ui.ask(overwriteQuestion(result.destination)) == Interaction::Answer::Yes);
        if (!replace) {
            result.status = Status::Skipped;
            return result;
        }
    }
    // The file is staged into the group, not written in place, so Imported holds only until
    // finishFlush checks what the commit placed.
    if (m_files.StageClientFile(result.destination, m_group))
        result.status = Status::Imported;
    else
        result.failure = m_files.takeFailure();
    return result;
}

BatchImport::Totals BatchImport::run(const QStringList& sources, const QString& folder, Overwrite overwrite,
                                     const std::function<bool(int)>& before,
                                     const std::function<void(const FileResult&)>& after)
{
    // Totals and the callback belong to this run; m_after is cleared at the end so a later report
    // calls nothing stale.
    m_totals = {};
    m_after = after;
    for (int i = 0; i < sources.size(); ++i) {
        // The cancel is checked only between files; the files already staged are still committed
        // at the end.
        if (before && !before(i)) {
            m_totals.cancelled = true;
            break;
        }
        const FileResult result = importFile(sources[i], folder, overwrite);
        if (result.status != Status::Imported) {
            // The files before it are reported first.
            commit();
            report(result);
            continue;
        }
        // The age limit counts from the first file of a new group.
        if (m_written.empty())
            m_firstWritten.start();
        m_written.push_back(result);
        // Whichever limit comes first sends the group to the background, and the loop goes on to
        // the next file while it is committed.
        if (m_written.size() >= GroupFiles || m_firstWritten.elapsed() >= GroupMilliseconds)
            startFlush();
    }
    commit();
    m_after = {};
    return m_totals;
}

// On return every staged file has been committed and reported.
void BatchImport::commit()
{
    startFlush();
    finishFlush();
}

void BatchImport::startFlush()
{
    // Waiting for the earlier commit keeps one commit at a time, keeps reports in order, and frees
    // m_flushed for this group.
    finishFlush();
    if (m_written.empty())
        return;
    // The task owns the group through a shared pointer, so the commit runs apart from the member
    // that collects the next files.
    m_flushing = std::async(std::launch::async,
                            [group = std::make_shared<CommitGroup>(std::move(m_group))] { return group->commit(); });
    m_flushed = std::move(m_written);
    // The clear makes the moved-from vector certainly empty before the next group fills it.
    m_written.clear();
}

void BatchImport::finishFlush()
{
    if (!m_flushing.valid())
        return;
    // get blocks until the commit has ended and gives the targets it could not put in place.
    const std::vector<CommitGroup::Unplaced> unplaced = m_flushing.get();
    for (FileResult& result : m_flushed) {
        const auto failed = std::find_if(unplaced.begin(), unplaced.end(), [&](const CommitGroup::Unplaced& u) {
            return u.target == result.destination;
        });
        if (failed != unplaced.end()) {
            result.status = Status::Failed;
            // The commit error goes through ClientFiles, so it is told like any other failure and
            // its text is kept with the result.
            m_files.tellCommitFailure(failed->error);
            result.failure = m_files.takeFailure();
        }
        report(result);
    }
    m_flushed.clear();
}

bool BatchImport::writing(const QString& destination) const
{
    // A destination counts as being written while it sits in the group still collecting or in the
    // group being committed.
    return m_group.holds(destination) || std::any_of(m_flushed.begin(), m_flushed.end(), [&](const FileResult& result) {
               return result.destination == destination;
           });
}

void BatchImport::report(const FileResult& result)
{
    // Counting happens at report time, so each file is counted once, with the status it was
    // reported with.
    switch (result.status) {
    case Status::Imported: ++m_totals.imported; break;
    case Status::Failed: ++m_totals.failed; break;
    case Status::Skipped: ++m_totals.skipped; break;
    }
    if (m_after)
        m_after(result);
}
