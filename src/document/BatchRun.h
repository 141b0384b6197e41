#pragma once

#include "document/PrintJob.h"
#include "model/Interaction.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

class PrintSurface;

// A batch import or print run on a worker thread of its own, as the batch
// window starts it. The worker opens every file into a return of its own, so
// the return on screen stays the user's; it owns the read-ahead, the writer
// and its flushes. It reports to the interface thread, which never waits on
// it: the progress at most every ProgressMilliseconds, the end with a
// summary, and an overwrite question, which the worker waits for while the
// interface asks the user. The messages told about the files on the way are
// kept and listed in the summary, each with its file. Cancel stops the run
// before the next file; every file reported done is whole and in place.
class BatchRun : public QObject {
    Q_OBJECT

public:
    struct Progress {
        int done = 0;  // files finished
        int total = 0; // files of the run
        QString current;
        double filesPerSecond = 0.0;
    };
    // A message told about one file of the batch.
    struct Message {
        QString file;  // the file the batch was given
        QString open;  // the file to open to see it: the one written, once in place
        QString place; // where in the return, when known
        QString text;
        QString title;
    };
    struct Summary {
        int total = 0;
        int done = 0; // imported, or printed whole
        int failed = 0;
        int skipped = 0;
        int pages = 0; // printed
        bool cancelled = false;
        QList<Message> messages;
    };

    static constexpr int ProgressMilliseconds = 200;

    // `ui` is the interface's, asked the worker's questions on its thread.
    explicit BatchRun(Interaction& ui, QObject* parent = nullptr);
    // At the program's end only: stops a run under way and waits for it.
    ~BatchRun() override;

    // Where the default letter templates are, which a new return of the
    // worker takes, as the open return does; empty for none.
    void setLetterFolder(const QString& folder) { m_letterFolder = folder; }

    // Imports `sources` into `folder`, asking before a file is replaced.
    void startImport(const QStringList& sources, const QString& folder);
    // Prints the selection of every file into `surface`, which the run ends;
    // `stopped` (asked on the worker) tells that the device failed. The
    // surface stays the worker's until the run is finished.
    void startPrint(const QStringList& files, const PrintSelection& selection, PrintSurface& surface,
                    LetterPrinter letters, std::function<bool()> stopped = {});
    // Stops before the next file; finished() follows.
    void cancel() { m_cancel.store(true); }
    bool running() const { return m_running; }
    // The latest progress reported.
    const Progress& progress() const { return m_progress; }

Q_SIGNALS:
    void progressed(const BatchRun::Progress& progress);
    void finished(const BatchRun::Summary& summary);
    // Sent from the worker; the interface takes what it reports.
    void workerReported();

private:
    class Worker;
    friend class Worker;
    struct Question {
        Interaction::Question question;
        std::promise<Interaction::Answer> answer;
    };

    void start(std::function<void(Worker&)> body);
    // On the interface thread: takes the worker's progress and question, and
    // its summary once it is done.
    void takeReports();
    void answerPending(const std::function<Interaction::Answer(const Interaction::Question&)>& answer);
    // On the worker.
    void report(const Progress& progress);
    Interaction::Answer ask(const Interaction::Question& question);

    Interaction& m_ui;
    QString m_letterFolder;
    // A thread of the standard library rather than a QThread: its start and
    // join are seen by ThreadSanitizer, which checks the hand-over.
    std::thread m_thread;
    bool m_running = false;
    Progress m_progress;
    // Handed from the worker to the interface: each slot is exchanged whole.
    std::atomic<Progress*> m_reported{nullptr};
    std::atomic<Question*> m_question{nullptr};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_done{false};
    Summary m_summary; // the worker's until m_done
};
