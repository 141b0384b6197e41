/*
 * Tests the batch pieces: the folder search and its cancel, the file types and this-year names of
 * each mode, and the import with damaged files, overwrite answers, two sources of one name, a
 * group committed in the background, write failures, a cancel and the settings file, plus the
 * message for a write whose durability is unconfirmed. The import fixture marks its return as in a
 * batch and keeps its settings file in the temporary sources folder.
 */
#include "document/BatchImport.h"
#include "document/BatchMode.h"
#include "document/BatchSearch.h"
#include "document/ClientFiles.h"
#include "io/ClientFileReader.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Paths.h"

#include "../support/FileContents.h"
#include "../support/FileSizeLimit.h"
#include "../support/PriorYearFiles.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Answer = Interaction::Answer;

namespace {

class BatchImportTest : public testing::Test {
protected:
    // Marking the return as in a batch makes opening a prior-year file ask nothing, so ui sees
    // only overwrite questions and failures.
    void SetUp() override { clientReturn.setBatchRunning(true); }

    QString source(const QString& name) const { return sources.filePath(name); }
    QString target(const QString& name) const { return targets.filePath(name); }

    QTemporaryDir sources;
    QTemporaryDir targets;
    ScriptedInteraction ui;
    // Keeping the settings file in a temporary folder lets a test compare its bytes before and
    // after an import.
    SettingsFile settings{sources.filePath(QStringLiteral("VARNO.INI"))};
    DefaultFolders folders;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, folders};
    // Members are built in declaration order, and files needs clientReturn, ui, settings and
    // folders while import needs files, so this order must stay.
    BatchImport import{files, ui};
};

} // namespace

TEST(BatchSearch, GoesDepthFirstTheLastSubfolderFirstAndCanBeCancelled)
{
    QTemporaryDir root;
    const QString r = root.path();
    // top.txt does not match the pattern, Y.d15 shows the match ignores case, and the hidden
    // folder's file never appears in the results.
    for (const char* file : {"TOP.D15", "top.txt", "a/X.D15", "a/a1/Y.d15", "a/a2/W.D15", "b/Z.D15", ".hidden/H.D15"})
        PriorYearFiles::write(r + QLatin1Char('/') + QLatin1String(file), "x");

    const BatchSearch::Outcome all = BatchSearch::run(r, QStringLiteral("*.D15"));
    EXPECT_EQ(all.end, BatchSearch::End::Finished);
    // Subfolders come before the files of their folder and the last subfolder first: b, then a2
    // and a1 inside a, then a's X, and the root's TOP last.
    EXPECT_EQ(all.paths, (QStringList{r + QStringLiteral("/b/Z.D15"), r + QStringLiteral("/a/a2/W.D15"),
                                      r + QStringLiteral("/a/a1/Y.d15"), r + QStringLiteral("/a/X.D15"),
                                      r + QStringLiteral("/TOP.D15")}));

    // Stopped at the fourth folder met (root, b, a, a2): what was found stays.
    int folders = 0;
    // The callback runs once per folder; ++folders gives 1, 2 and 3 for root, b and a, then 4 at
    // a2 returns false, so W is never found.
    const BatchSearch::Outcome cancelled = BatchSearch::run(r, QStringLiteral("*.D15"), [&] { return ++folders < 4; });
    EXPECT_EQ(cancelled.end, BatchSearch::End::Cancelled);
    EXPECT_EQ(cancelled.paths, (QStringList{r + QStringLiteral("/b/Z.D15")}));

    // A root that does not exist ends as Failed, not as an empty Finished search.
    EXPECT_EQ(BatchSearch::run(r + QStringLiteral("/gone"), QStringLiteral("*.D15")).end, BatchSearch::End::Failed);
}

TEST(BatchMode, TypesPatternsAndDestinationNamesPerMode)
{
    using BatchMode::Mode;
    // Print offers an All Files type besides its own; Import offers only the prior-year type.
    EXPECT_EQ(BatchMode::fileTypes(Mode::Print),
              (QStringList{QStringLiteral("Corporation(*.D16)"), QStringLiteral("All Files(*.*)")}));
    EXPECT_EQ(BatchMode::fileTypes(Mode::Import), QStringList{QStringLiteral("Corporation(*.D15)")});
    EXPECT_EQ(BatchMode::clientFilePattern(Mode::Print), QStringLiteral("*.D16"));
    EXPECT_EQ(BatchMode::clientFilePattern(Mode::Import), QStringLiteral("*.D15"));
    // Type 1 of the print list is All Files, so its pattern is "*.*".
    EXPECT_EQ(BatchMode::patternOfType(Mode::Print, 1), QStringLiteral("*.*"));
    EXPECT_EQ(BatchMode::patternOfType(Mode::Import, 0), QString());

    // The last suffix is replaced whatever its case, an earlier dot in the name is kept, and a
    // name with no suffix gets one, even when its folder holds a dot.
    EXPECT_EQ(Paths::thisYearFileName(QStringLiteral("/c/ACME.D15")), QStringLiteral("ACME.D16"));
    EXPECT_EQ(Paths::thisYearFileName(QStringLiteral("/c/acme.co.d15")), QStringLiteral("acme.co.D16"));
    EXPECT_EQ(Paths::thisYearFileName(QStringLiteral("/c.d/ACME")), QStringLiteral("ACME.D16"));
}

TEST_F(BatchImportTest, ADamagedFileIsToldAndSkippedAndTheBatchGoesOn)
{
    PriorYearFiles::writeClient(source(QStringLiteral("ALPHA.D15")));
    PriorYearFiles::writeDamaged(source(QStringLiteral("BROKEN.D15")));
    PriorYearFiles::writeClient(source(QStringLiteral("GAMMA.D15")));
    std::vector<BatchImport::Status> statuses;
    // A plain folder path without a trailing slash, with Ask, which here never asks since no
    // destination exists.
    const BatchImport::Totals totals =
        import.run({source(QStringLiteral("ALPHA.D15")), source(QStringLiteral("BROKEN.D15")),
                    source(QStringLiteral("GAMMA.D15"))},
                   targets.path(), BatchImport::Overwrite::Ask, {},
                   [&](const BatchImport::FileResult& r) { statuses.push_back(r.status); });

    EXPECT_EQ(totals.imported, 2);
    EXPECT_EQ(totals.failed, 1);
    EXPECT_EQ(statuses,
              (std::vector{BatchImport::Status::Imported, BatchImport::Status::Failed, BatchImport::Status::Imported}));
    // The damaged file is the only message, since batch mode asks nothing on opening and no
    // destination exists.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Incorrect or Corrupted File "));
    EXPECT_EQ(clientNameIn(target(QStringLiteral("ALPHA.D16"))), QStringLiteral("ALPHA"));
    EXPECT_EQ(clientNameIn(target(QStringLiteral("GAMMA.D16"))), QStringLiteral("GAMMA"));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("BROKEN.D16"))));
    // The files written carry this year's tag.
    EXPECT_TRUE(fileBytes(target(QStringLiteral("GAMMA.D16")))
                    .startsWith(QByteArray('"' + Edition::clientFileTag().toLatin1())));
    // Only the imported files are there: no temporary file is left behind.
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("ALPHA.D16"), QStringLiteral("GAMMA.D16")}));
}

TEST_F(BatchImportTest, AnExistingFileIsReplacedOnlyOnYes)
{
    for (const char* name : {"ACME.D15", "BETA.D15"})
        PriorYearFiles::writeClient(source(QString::fromLatin1(name)));
    const QByteArray old = PriorYearFiles::bytes(QStringLiteral("OLD"), false);
    PriorYearFiles::write(target(QStringLiteral("ACME.D16")), old);
    PriorYearFiles::write(target(QStringLiteral("BETA.D16")), old);

    // Answers are used in the order of the questions: No for ACME, Yes for BETA.
    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::Yes);
    // The folder ends in a slash here, so the separator is not doubled in the question's path.
    const BatchImport::Totals totals =
        import.run({source(QStringLiteral("ACME.D15")), source(QStringLiteral("BETA.D15"))}, targets.path() + '/',
                   BatchImport::Overwrite::Ask);
    EXPECT_EQ(totals.skipped, 1);
    EXPECT_EQ(totals.imported, 1);
    ASSERT_EQ(ui.shown().size(), 2u);
    const Interaction::Question& asked = ui.shown()[0].question;
    EXPECT_EQ(asked.text, QStringLiteral("File %1 already exists.\nDo you wish to overwrite it?")
                              .arg(target(QStringLiteral("ACME.D16"))));
    EXPECT_EQ(asked.title, QString());
    EXPECT_EQ(asked.buttons, Interaction::Buttons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    // The No left the old ACME bytes untouched, while the Yes replaced BETA.
    EXPECT_EQ(fileBytes(target(QStringLiteral("ACME.D16"))), old);
    EXPECT_EQ(clientNameIn(target(QStringLiteral("BETA.D16"))), QStringLiteral("BETA"));

    // Without questions: never, or always.
    const QStringList acme{source(QStringLiteral("ACME.D15"))};
    // ACME.D16 exists now, so Never skips it and Always replaces it, both without a question.
    EXPECT_EQ(import.run(acme, targets.path(), BatchImport::Overwrite::Never).skipped, 1);
    EXPECT_EQ(import.run(acme, targets.path(), BatchImport::Overwrite::Always).imported, 1);
    EXPECT_EQ(clientNameIn(target(QStringLiteral("ACME.D16"))), QStringLiteral("ACME"));
}

// Both sources map to ACME.D16; the first is only staged when the second comes, so the check for a
// file being written must catch it.
TEST_F(BatchImportTest, ASecondFileOfTheSameNameCountsAsExistingBeforeTheFirstIsInPlace)
{
    QDir(sources.path()).mkpath(QStringLiteral("other"));
    PriorYearFiles::writeClient(source(QStringLiteral("ACME.D15")));
    PriorYearFiles::write(source(QStringLiteral("other/ACME.D15")), PriorYearFiles::bytes(QStringLiteral("OTHER")));
    std::vector<BatchImport::Status> statuses;
    import.run({source(QStringLiteral("ACME.D15")), source(QStringLiteral("other/ACME.D15"))}, targets.path(),
               BatchImport::Overwrite::Never, {},
               [&](const BatchImport::FileResult& r) { statuses.push_back(r.status);
});
// With Never, the second is skipped and the first file's content stays.
EXPECT_EQ(statuses, (std::vector{BatchImport::Status::Imported, BatchImport::Status::Skipped}));
EXPECT_EQ(clientNameIn(target(QStringLiteral("ACME.D16"))), QStringLiteral("ACME"));
}

// The first ACME and GroupFiles - 1 other files fill one group, whose commit starts in the
// background before the second ACME is imported.
TEST_F(BatchImportTest, AFileOfAGroupFlushedInTheBackgroundStillCountsAsExistingAndResultsComeInOrder)
{
    // The first ACME fills a group with the files after it; the group is put
    // in place in the background while the second ACME comes.
    QStringList batch{source(QStringLiteral("ACME.D15"))};
    PriorYearFiles::writeClient(batch.front());
    // The loop starts at 1, so with the first ACME the batch holds GroupFiles files before the
    // second ACME.
    for (int i = 1; i < BatchImport::GroupFiles; ++i) {
        batch << source(QStringLiteral("C%1.D15").arg(i, 3, 10, QLatin1Char('0')));
        PriorYearFiles::writeClient(batch.back());
    }
    QDir(sources.path()).mkpath(QStringLiteral("other"));
    batch << source(QStringLiteral("other/ACME.D15"));
    PriorYearFiles::write(batch.back(), PriorYearFiles::bytes(QStringLiteral("OTHER")));

    QStringList reported;
    const BatchImport::Totals totals = import.run(batch, targets.path(), BatchImport::Overwrite::Never, {},
                                                  [&](const BatchImport::FileResult& r) { reported << r.source; });
    // The skip of the second ACME commits the group first, so the order of reports matches the
    // batch.
    EXPECT_EQ(reported, batch);
    EXPECT_EQ(totals.imported, BatchImport::GroupFiles);
    EXPECT_EQ(totals.skipped, 1);
    EXPECT_EQ(clientNameIn(target(QStringLiteral("ACME.D16"))), QStringLiteral("ACME"));
    // One file per imported source and no temporary file left behind.
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden).size(), BatchImport::GroupFiles);
}

// Both writes fail under the size limit; ACME fails though it had no destination, and BETA's old
// file is kept.
TEST_F(BatchImportTest, AFileThatCannotBeWrittenFailsInItsPlaceAndLeavesTheOldFile)
{
    for (const char* name : {"ACME.D15", "BETA.D15"})
        PriorYearFiles::writeClient(source(QString::fromLatin1(name)));
    const QByteArray old = PriorYearFiles::bytes(QStringLiteral("OLD"), false);
    PriorYearFiles::write(target(QStringLiteral("BETA.D16")), old);

    std::vector<BatchImport::FileResult> results;
    {
        // The limit lasts only for this block, so the reads of the checks below are not limited.
        const FileSizeLimit fullDisk(4096);
        import.run({source(QStringLiteral("ACME.D15")), source(QStringLiteral("BETA.D15"))}, targets.path(),
                   BatchImport::Overwrite::Always, {},
                   [&](const BatchImport::FileResult& r) { results.push_back(r);
    });
}
// The failures are reported in source order, ACME first.
ASSERT_EQ(results.size(), 2u);
EXPECT_EQ(results[0].source, source(QStringLiteral("ACME.D15")));
for (const BatchImport::FileResult& result : results) {
    EXPECT_EQ(result.status, BatchImport::Status::Failed);
    EXPECT_TRUE(
        result.failure.startsWith(QStringLiteral("An error occurred while writing to the output file.\nError = 27\n")))
        << result.failure.toStdString();
}
// Each failed file shows one message; the second one shown is the output error.
ASSERT_EQ(ui.shown().size(), 2u);
EXPECT_EQ(ui.shown()[1].question.title, QStringLiteral("File Output Error"));
EXPECT_EQ(fileBytes(target(QStringLiteral("BETA.D16"))), old);
// Only the old BETA remains: the failed writes left no file or temporary file behind.
EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BETA.D16")});
}

// before returns index < 2, so it passes files 0 and 1 and stops at 2; C is never opened, while A
// and B are still committed.
TEST_F(BatchImportTest, ACancelStopsBeforeTheNextFile)
{
    for (const char* name : {"A.D15", "B.D15", "C.D15"})
        PriorYearFiles::writeClient(source(QString::fromLatin1(name)));
    const BatchImport::Totals totals =
        import.run({source(QStringLiteral("A.D15")), source(QStringLiteral("B.D15")), source(QStringLiteral("C.D15"))},
                   targets.path(), BatchImport::Overwrite::Ask, [](int index) { return index < 2; });
    EXPECT_TRUE(totals.cancelled);
    EXPECT_EQ(totals.imported, 2);
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("A.D16"), QStringLiteral("B.D16")}));
}

TEST_F(BatchImportTest, LeavesTheRecentFilesAndTheSettingsFileAlone)
{
    // The recent entry makes the settings file exist with content, so the unchanged comparison
    // below checks something real.
    settings.WriteSetting(Edition::recentFilesSection(), QStringLiteral("FILE1"), QStringLiteral("/c/EARLIER.D16"));
    const QByteArray before = fileBytes(settings.path());
    ASSERT_FALSE(before.isEmpty());
    PriorYearFiles::writeClient(source(QStringLiteral("ALPHA.D15")));
    PriorYearFiles::writeClient(source(QStringLiteral("BETA.D15")));

    const BatchImport::Totals totals =
        import.run({source(QStringLiteral("ALPHA.D15")), source(QStringLiteral("BETA.D15"))}, targets.path(),
                   BatchImport::Overwrite::Always);

    EXPECT_EQ(totals.imported, 2);
    // Importing neither records recent files nor rewrites the settings file.
    EXPECT_EQ(fileBytes(settings.path()), before);
}

TEST_F(BatchImportTest, AFileInPlaceWhoseFolderCouldNotBeSyncedIsToldAsSavedWithItsDurabilityUnconfirmed)
{
    // The message is told directly, as for a file placed whose folder sync failed with EIO.
    files.tellUnconfirmedWrite({target(QStringLiteral("ACME.D16")), {}, {}, SystemError::of(EIO)});
    ASSERT_EQ(ui.shown().size(), 1u);
    const QString told = ui.shown()[0].question.text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The file was written and is in place, but the system could not "
                                               "confirm that its folder is stored on the disk.\n") +
                                target(QStringLiteral("ACME.D16"))))
        << told.toStdString();
    // The text says the data was saved, never that it was not, and comes with an exclamation icon.
    EXPECT_TRUE(told.contains(QStringLiteral("Your data was saved")));
    EXPECT_FALSE(told.contains(QStringLiteral("NOT")));
    EXPECT_EQ(ui.shown()[0].question.icon, Interaction::Icon::Exclamation);
}
