/*
 * Runs a batch import or batch print on a worker thread and relays its progress, questions and
 * final summary to the thread that owns this object. On the worker thread a Worker is the
 * Interaction for its own return and file operations: it stores each message with the current
 * file, throttles progress, and forwards questions to BatchRun::ask. Three shared slots carry the
 * traffic: an atomic pointer to the latest Progress, an atomic pointer to a pending Question with
 * its promise, and m_done guarding m_summary. After each, the queued workerReported signal runs
 * takeReports, which drains the slots, answers the question and joins the thread once the worker
 * is done.
 */
#include "document/BatchRun.h"

#include "document/BatchImport.h"
#include "document/ClientFiles.h"
#include "document/LetterTemplates.h"
#include "io/DefaultFolders.h"
#include "io/ReadAhead.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/LetterKind.h"
#include "print/PrintFailure.h"
#include "print/PrintSurface.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <chrono>

// What the worker works with: a return and its file operations of its own,
// and the Interaction they speak through, which keeps every message with the
// file it is about and hands a question to the interface.
class BatchRun::Worker : public Interaction {
public:
    // m_settings, m_folders and m_return are declared before m_files, so they already exist when
    // m_files is built on them.
    Worker(BatchRun& run, const QString& letterFolder)
        : m_run(run), m_letterFolder(letterFolder), m_files(m_return, *this, m_settings, m_folders)
    {
        // Marking the return as in a batch is what BatchImport relies on, so that no file asks
        // whether to import it.
        m_return.setBatchRunning(true);
        if (!m_letterFolder.isEmpty())
            m_return.setLetterTemplateLoader([this](ReturnFields& fields) { loadDefaultLetters(fields); });
        // This one clock times both the progress throttle and the files-per-second rate.
        m_clock.start();
    }

    Answer ask(const Question& question) override { return m_run.ask(question); }
    // A plain tell is recorded like tellAbout with no place, and the icon is dropped in both
    // cases.
    void tell(const QString& text, const QString& title, Icon icon) override { tellAbout({}, text, title, icon); }
    void tellAbout(const QString& place, const QString& text, const QString& title, Icon) override
    {
        // The message is tagged with m_current, and its open field stays empty until end fills it.
        m_summary.messages.append({m_current, {}, place, text, title});
    }
    // The worker never shows a dialog: any request for a file or folder returns none, and the busy
    // state and event processing do nothing.
    std::optional<QString> chooseOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void processEvents() override {}

    ClientFiles& files() { return m_files; }
    const ReturnFields& fields() const { return m_return.fields(); }
    Summary& summary() { return m_summary; }

    // The messages told next are about `file`.
    void about(const QString& file) { m_current = file; }
    // Before the file at `index`: false once the run is cancelled; the
    // progress is reported now and then.
    bool next(int index, const QString& file)
    {
        // m_cancel is read here, between files, so a file already started is not interrupted by
        // it.
        if (m_run.m_cancel.load())
            return false;
        about(file);
        const qint64 now = m_clock.elapsed();
        // The first file is always reported; after that a report is made only once at least
        // ProgressMilliseconds have passed since the last one.
        if (index == 0 || now - m_reportedAt >= ProgressMilliseconds) {
            m_reportedAt = now;
            reportProgress(index, QFileInfo(file).fileName());
        }
        return true;
    }
    // `file` is done; its messages open `shown`.
    void done(const QString& file, const QString& shown) { m_shown.insert(file, shown); }
    // The summary is complete: every message learns the file it opens.
    void end(int finished)
    {
        // m_current is cleared first, so messages told after the run are not filed under the last
        // file.
        about({});
        reportProgress(finished, {});
        for (Message& message : m_summary.messages)
            message.open = m_shown.value(message.file, message.file);
    }

private:
    void reportProgress(int done, const QString& current)
    {
        // The rate is files done per second since the worker started, and it is 0 before any time
        // has passed. For example, 30 files after 12 seconds gives 2.5.
        const double seconds = static_cast<double>(m_clock.nsecsElapsed()) / 1e9;
        m_run.report({done, m_summary.total, current, seconds > 0 ? done / seconds : 0.0});
    }
    // A new return takes the default letters, read once for the run.
    void loadDefaultLetters(ReturnFields& fields)
    {
        constexpr std::array kinds{LetterKind::Preparer, LetterKind::Billing};
        // Both templates are read only for the first new return, so any message from reading them
        // is told once per run; later returns reuse the kept values.
        if (!m_lettersRead) {
            m_lettersRead = true;
            for (std::size_t i = 0; i < kinds.size(); ++i)
                m_letters[i].text = LetterTemplates::LoadLetter(
                    m_letterFolder + QLatin1Char('/') + Letters::defaultTemplateName(kinds[i]), m_letters[i], *this);
        }
        for (std::size_t i = 0; i < kinds.size(); ++i)
            Letters::values(fields, kinds[i]) = m_letters[i];
    }

    BatchRun& m_run;
    QString m_letterFolder;
    SettingsFile m_settings;
    DefaultFolders m_folders;
    ClientReturn m_return;
    ClientFiles m_files;
    Summary m_summary;
    QString m_current;
    QHash<QString, QString> m_shown;
    QElapsedTimer m_clock;
    qint64 m_reportedAt = 0;
    bool m_lettersRead = false;
    std::array<LetterValues, 2> m_letters;
};

BatchRun::BatchRun(Interaction& ui, QObject* parent) : QObject(parent), m_ui(ui)
{
    // The connection is queued, so takeReports runs on this object's thread even when the worker
    // emits. Several emits may be drained by one call, because each slot holds only its latest
    // item.
    connect(this, &BatchRun::workerReported, this, &BatchRun::takeReports, Qt::QueuedConnection);
}

BatchRun::~BatchRun()
{
    // There is nothing to stop when no thread was started or takeReports has already joined it.
    if (!m_thread.joinable())
        return;
    cancel();
    // A question waiting for the interface takes its default answer.
    while (!m_done.load(std::memory_order_acquire)) {
        // The worker may be blocked in ask on its future. Answering with the question's default
        // lets it reach the next cancel check and finish; this repeats every 10 ms until m_done is
        // set.
        answerPending([](const Interaction::Question& question) { return question.defaultAnswer; });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_thread.join();
    // A progress report that arrived after the last takeReports is freed here.
    delete m_reported.exchange(nullptr);
}

void BatchRun::start(std::function<void(Worker&)> body)
{
    // Everything is reset before the thread starts, so the new run sees none of the last one;
    // m_running records that a join is still owed.
    m_cancel.store(false);
    m_done.store(false);
    m_summary = {};
    m_progress = {};
    m_running = true;
    m_thread = std::thread([this, body = std::move(body)] {
        Summary summary;
        {
            // The Worker lives in its own scope, so its return and files are destroyed on the
            // worker thread before m_done is published.
            Worker worker(*this, m_letterFolder);
            body(worker);
            summary = std::move(worker.summary());
        }
        m_summary = std::move(summary);
        // This release store pairs with the acquire loads in takeReports and the destructor, so
        // m_summary, written just before, is complete when they see m_done.
        m_done.store(true, std::memory_order_release);
        // This last signal makes takeReports run once more, join the thread and emit finished.
        Q_EMIT workerReported();
    });
}

void BatchRun::startImport(const QStringList& sources, const QString& folder)
{
    start([sources, folder](Worker& worker) {
        worker.summary().total = static_cast<int>(sources.size());
        // The worker itself is the Interaction given to BatchImport, so an overwrite question goes
        // through BatchRun::ask to the interface.
        BatchImport import(worker.files(), worker);
        import.setAboutFile([&worker](const QString& source) { worker.about(source);
    });
    // With Overwrite::Ask every existing destination is put to the user, and mapping each index to
    // worker.next lets a cancel stop the import between files.
    const BatchImport::Totals totals = import.run(
        sources, folder, BatchImport::Overwrite::Ask, [&](int index) { return worker.next(index, sources[index]); },
        [&](const BatchImport::FileResult& result) {
            // Messages about an imported file later open its destination; those about a failed or
            // skipped file open the source.
            worker.done(result.source,
                        result.status == BatchImport::Status::Imported ? result.destination : result.source);
        });
    Summary& summary = worker.summary();
    summary.done = totals.imported;
    summary.failed = totals.failed;
    summary.skipped = totals.skipped;
    summary.cancelled = totals.cancelled;
    // The finished count is imported plus failed plus skipped, which is less than the total when
    // the run was cancelled.
    worker.end(totals.imported + totals.failed + totals.skipped);
});
}

namespace {

// A print job's pages go on within a file; the run stops between files, or
// when the device failed.
class DeviceProgress : public PrintProgress {
public:
    explicit DeviceProgress(std::function<bool()> stopped) : m_stopped(std::move(stopped)) {}
    void beginCopy(const QString&, int) override {}
    void printing(const QString&) override {}
    // When stopped is empty the job is never asked to cancel.
    bool cancelRequested() override { return m_stopped && m_stopped(); }

private:
    std::function<bool()> m_stopped;
};

} // namespace

void BatchRun::startPrint(const QStringList& files, const PrintSelection& selection, PrintSurface& surface,
                          LetterPrinter letters, std::function<bool()> stopped)
{
    start([files, selection, &surface, letters = std::move(letters), stopped = std::move(stopped)](Worker& worker) {
        Summary& summary = worker.summary();
        summary.total = static_cast<int>(files.size());
        DeviceProgress pages(stopped);
        // Each take(i) uses the same index as files, so the bytes read match the file being
        // printed.
        ReadAhead readAhead(files);
        int index = 0;
        try {
            // index is declared outside the loop, so end still gets a position after a break or a
            // PrintFailure.
            for (; index < files.size(); ++index) {
                if (!worker.next(index, files[index])) {
                    summary.cancelled = true;
                    break;
                }
                const int i = index;
                // A file that cannot be opened counts as failed and the run goes on; any message
                // it tells is recorded by the worker.
                if (!worker.files().OpenClientFile(files[i], [&readAhead, i] { return readAhead.take(i); })) {
                    ++summary.failed;
                    continue;
                }
                const PrintJobResult printed = RunPrintJob(surface, worker.fields(), selection, worker, pages, letters);
                summary.pages += printed.pages;
                // A cancelled job counts as failed, and it also stops the run below.
                if (printed.failed || printed.cancelled)
                    ++summary.failed;
                else
                    ++summary.done;
                if (printed.cancelled)
                    break;
            }
            // Clearing the current file before endDocument keeps a message from finishing the
            // document from being tied to the last file.
            worker.about({});
            surface.endDocument();
        } catch (const PrintFailure& failure) {
            worker.about({});
            worker.tell(printErrorText(failure.error, QStringLiteral("The pages could not be handed to the printer.")),
                        QStringLiteral("Print Error"), Interaction::Icon::Critical);
        }
        worker.end(index);
    });
}

void BatchRun::report(const Progress& progress)
{
    // Only the latest progress is kept: a new one replaces the old one, which is deleted, so a
    // slow interface skips reports rather than queueing them.
    delete m_reported.exchange(new Progress(progress), std::memory_order_acq_rel);
    Q_EMIT workerReported();
}

Interaction::Answer BatchRun::ask(const Interaction::Question& question)
{
    // The Question and its promise live on the worker's stack. They stay valid because the worker
    // blocks on answer.get() until takeReports or the destructor sets a value.
    Question pending{question, {}};
    std::future<Interaction::Answer> answer = pending.answer.get_future();
    // The release store makes the whole question visible to the thread that later exchanges the
    // pointer.
    m_question.store(&pending, std::memory_order_release);
    Q_EMIT workerReported();
    return answer.get();
}

void BatchRun::takeReports()
{
    // Exchanging with nullptr takes ownership of the report; a report that arrives later waits for
    // the next signal.
    if (Progress* reported = m_reported.exchange(nullptr, std::memory_order_acq_rel)) {
        m_progress = *reported;
        delete reported;
        Q_EMIT progressed(m_progress);
    }
    // m_ui.ask runs on this object's thread while the worker stays blocked in ask.
    answerPending([this](const Interaction::Question& question) { return m_ui.ask(question); });
    // This returns until the worker has published m_done, and m_running keeps the thread from
    // being joined a second time after finished.
    if (!m_running || !m_done.load(std::memory_order_acquire))
        return;
    // The worker has nothing left to do but return.
    m_thread.join();
    m_running = false;
    Q_EMIT finished(m_summary);
}

void BatchRun::answerPending(const std::function<Interaction::Answer(const Interaction::Question&)>& answer)
{
    // The exchange lets only one caller, takeReports or the destructor, answer a given question.
    if (Question* pending = m_question.exchange(nullptr, std::memory_order_acq_rel))
        pending->answer.set_value(answer(pending->question));
}
