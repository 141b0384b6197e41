// A save killed at any moment leaves the target whole: either the file it
// replaced or the new one, never a mix, and no leftover that the open dialog
// would list as a return or template. A child process saves in a loop and is
// killed with SIGKILL at random moments. VARNO_KILL_ROUNDS sets the number of
// kills per kind for a longer run.

#include "../support/FileContents.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace {

bool runOnce(const QString& kind, const QString& path, int version)
{
    QProcess child;
    child.start(QStringLiteral(VARNO_SAVE_LOOP_PATH), {kind, path, QStringLiteral("once"), QString::number(version)});
    return child.waitForFinished(30'000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

int rounds(int usual)
{
    const int asked = qEnvironmentVariableIntValue("VARNO_KILL_ROUNDS");
    return asked > 0 ? asked : usual;
}

struct Case {
    const char* kind;
    const char* target;
    // What the open dialog lists for this kind of file.
    const char* listed;
    int rounds;
    // Longest wait after the first save before the kill, in microseconds.
    int longestWait;
};

class KilledSaveTest : public testing::TestWithParam<Case> {};

TEST_P(KilledSaveTest, LeavesTheOldOrTheNewFileWholeAndNothingListed)
{
    const Case c = GetParam();
    const QString kind = QString::fromLatin1(c.kind);
    QTemporaryDir references;
    QTemporaryDir work;
    const QString first = references.filePath(QStringLiteral("first"));
    const QString second = references.filePath(QStringLiteral("second"));
    ASSERT_TRUE(runOnce(kind, first, 0));
    ASSERT_TRUE(runOnce(kind, second, 1));
    const QByteArray versions[2] = {fileBytes(first), fileBytes(second)};
    ASSERT_NE(versions[0], versions[1]);

    const QString target = work.filePath(QString::fromLatin1(c.target));
    QRandomGenerator random(20161);
    int killedBetweenSaves = 0;
    const int total = rounds(c.rounds);
    for (int round = 0; round < total; ++round) {
        QProcess child;
        child.start(QStringLiteral(VARNO_SAVE_LOOP_PATH), {kind, target, QStringLiteral("loop")});
        ASSERT_TRUE(child.waitForReadyRead(30'000)) << "round " << round;
        QThread::usleep(random.bounded(c.longestWait));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30'000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the loop ended on its own in round " << round;

        const QByteArray now = fileBytes(target);
        ASSERT_TRUE(now == versions[0] || now == versions[1])
            << "round " << round << ": " << now.size() << " bytes, neither version whole";
        killedBetweenSaves += now == versions[1];
        const QStringList listed =
            QDir(work.path()).entryList({QString::fromLatin1(c.listed)}, QDir::Files | QDir::Hidden | QDir::System);
        ASSERT_EQ(listed, QStringList{QString::fromLatin1(c.target)}) << "round " << round;
    }
    // The kills fell at different points of the loop, not all before the
    // second save.
    EXPECT_GT(killedBetweenSaves, 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest,
                         testing::Values(Case{"client", "FULL.D16", "*.d16", 80, 20'000},
                                         Case{"batch", "FULL.D16", "*.d16", 80, 20'000},
                                         Case{"settings", "VARNO.INI", "*.ini", 80, 20'000},
                                         Case{"template", "FORMLET1.ctp", "*.ctp", 80, 20'000}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.kind); });

} // namespace
