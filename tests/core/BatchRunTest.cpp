// The batch on its worker: the interface thread is asked the questions and
// learns the progress and the end while its events run; Cancel stops the run
// at a file boundary with every file reported whole and in place; each
// message is kept with its file and its place.

#include "document/BatchRun.h"
#include "engine/TaxEngine.h"
#include "io/ClientFileReader.h"
#include "print/PdfSurface.h"

#include "../support/PriorYearFiles.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>

using Answer = Interaction::Answer;

namespace {

// Records on which thread each question was asked, and can act as a user
// who presses Cancel while answering.
class ThreadRecordingInteraction : public ScriptedInteraction {
public:
    Answer ask(const Question& question) override
    {
        askedOnInterface.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        if (whenAsked)
            whenAsked();
        return ScriptedInteraction::ask(question);
    }
    std::vector<bool> askedOnInterface;
    std::function<void()> whenAsked;
};

class BatchRunTest : public testing::Test {
protected:
    QString source(const QString& name) const { return sources.filePath(name); }
    QString target(const QString& name) const { return targets.filePath(name); }
    QStringList clients(int count)
    {
        QStringList paths;
        for (int i = 1; i <= count; ++i) {
            paths << source(QStringLiteral("C%1.D15").arg(i, 4, 10, QLatin1Char('0')));
            PriorYearFiles::writeClient(paths.back());
        }
        return paths;
    }
    // Runs the event loop until the run has finished; its summary.
    BatchRun::Summary finish()
    {
        BatchRun::Summary summary;
        QEventLoop loop;
        QObject::connect(&run, &BatchRun::finished, &loop, [&](const BatchRun::Summary& s) {
            summary = s;
            loop.quit();
        });
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
        loop.exec();
        return summary;
    }
    static QString clientOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(missing)");
        const QByteArray bytes = file.readAll();
        ClientFileReader reader(bytes);
        ReturnFields read;
        if (!reader.readTag() || !reader.readItems(read))
            return QStringLiteral("(damaged)");
        return read.text(Field::Page1_txtName);
    }

    QTemporaryDir sources;
    QTemporaryDir targets;
    ThreadRecordingInteraction ui;
    BatchRun run{ui};
};

} // namespace

TEST_F(BatchRunTest, ImportsInOrderAsksOnTheInterfaceAndKeepsEachMessageWithItsFileAndPlace)
{
    QStringList batch = clients(3);
    batch.insert(1, source(QStringLiteral("WARNS.D15")));
    PriorYearFiles::write(batch[1], PriorYearFiles::bytesWithWarnings(QStringLiteral("WARNS")));
    batch << source(QStringLiteral("BROKEN.D15"));
    PriorYearFiles::writeDamaged(batch.back());
    const QByteArray old = PriorYearFiles::bytes(QStringLiteral("OLD"), false);
    PriorYearFiles::write(target(QStringLiteral("C0002.D16")), old);
    ui.queueAnswer(Answer::No);

    int reports = 0;
    QObject::connect(&run, &BatchRun::progressed, [&] { ++reports; });
    run.startImport(batch, targets.path() + QLatin1Char('/'));
    EXPECT_TRUE(run.running());
    const BatchRun::Summary summary = finish();

    EXPECT_FALSE(run.running());
    EXPECT_EQ(summary.total, 5);
    EXPECT_EQ(summary.done, 3);
    EXPECT_EQ(summary.skipped, 1);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_FALSE(summary.cancelled);
    EXPECT_GE(reports, 1);
    EXPECT_EQ(run.progress().done, 5);
    // The one question, the overwrite, came to the interface thread.
    EXPECT_EQ(ui.askedOnInterface, std::vector<bool>{true});
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(clientOf(target(QStringLiteral("C0001.D16"))), QStringLiteral("C0001"));
    EXPECT_EQ(clientOf(target(QStringLiteral("WARNS.D16"))), QStringLiteral("WARNS"));
    EXPECT_EQ(clientOf(target(QStringLiteral("C0003.D16"))), QStringLiteral("C0003"));
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files).size(), 4);

    // The roll-forward's warnings and the damaged file, each with its file;
    // a file in place opens as written.
    ASSERT_EQ(summary.messages.size(), 3);
    const BatchRun::Message& date = summary.messages[0];
    EXPECT_EQ(date.file, batch[1]);
    EXPECT_EQ(date.open, target(QStringLiteral("WARNS.D16")));
    EXPECT_EQ(date.place, QStringLiteral("Location 1, Schedule A, row 1"));
    EXPECT_EQ(date.text, TaxEngine::scheduleADateText(13, 2014));
    EXPECT_EQ(summary.messages[1].place, QStringLiteral("Location 1, Schedule A, row 2"));
    EXPECT_EQ(summary.messages[1].text, TaxEngine::negativeDepreciationText());
    EXPECT_EQ(summary.messages[2].file, batch.back());
    EXPECT_EQ(summary.messages[2].open, batch.back());
    EXPECT_EQ(summary.messages[2].title, QStringLiteral("Incorrect or Corrupted File "));
}

TEST_F(BatchRunTest, CancelStopsAtAFileBoundaryWithEveryReportedFileWholeAndInPlace)
{
    // The user cancels while the batch waits for the answer about the
    // eleventh file, which is then finished; nothing after it is started.
    const QStringList batch = clients(40);
    PriorYearFiles::write(target(QStringLiteral("C0011.D16")), PriorYearFiles::bytes(QStringLiteral("OLD"), false));
    ui.queueAnswer(Answer::Yes);
    QElapsedTimer sinceCancel;
    ui.whenAsked = [&] {
        run.cancel();
        sinceCancel.start();
    };
    run.startImport(batch, targets.path());
    const BatchRun::Summary summary = finish();

    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1000) << "the worker did not stop soon after the cancel";
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.done, 11);
    // Exactly the files reported are there, each whole; nothing half-written.
    const QStringList written = QDir(targets.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(written.size(), 11);
    for (int i = 0; i < written.size(); ++i)
        EXPECT_EQ(clientOf(targets.filePath(written[i])), QStringLiteral("C%1").arg(i + 1, 4, 10, QLatin1Char('0')));
}

TEST_F(BatchRunTest, PrintsEveryFileIntoOneDocumentFromAReturnOfItsOwn)
{
    QStringList files;
    for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
        files << source(QString::fromLatin1(name) + QStringLiteral(".D16"));
        PriorYearFiles::write(files.back(), PriorYearFiles::bytes(QString::fromLatin1(name), false));
    }
    files.insert(1, source(QStringLiteral("MISSING.D16")));
    PrintSelection selection;
    selection.mode = PrintSelection::Mode::SelectedPages;
    selection.selected = {PrintPage::Page1, PrintPage::Page2};
    const QString pdf = targets.filePath(QStringLiteral("batch.pdf"));
    PdfSurface surface(pdf);
    run.startPrint(files, selection, surface, lettersNotPrintable);
    const BatchRun::Summary summary = finish();

    EXPECT_EQ(summary.done, 3);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.pages, 6);
    EXPECT_EQ(surface.pageCount(), 6);
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(summary.messages.size(), 1);
    EXPECT_EQ(summary.messages[0].file, files[1]);
    EXPECT_TRUE(ui.shown().empty());
}
