#include "../support/CliRunner.h"
#include "../support/ClientFolder.h"

#include "model/DelimitedText.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The folder's files under names a person or program on a share may give
// them: a line break, an escape sequence, a tab, and the Latin-1 byte of
// "CAFÉ.D16", which is not UTF-8. Each holds a client whose name has an
// escape sequence, a tab and a carriage return in it.
struct OddNames {
    QTemporaryDir dir;
    const QList<QByteArray> names{"CAF\xC9.D16", "ESC\x1b[2J.D16", "NL\nok.D16", "TAB\tX.D16"};
    // The names as every line shows them, in the listing's order.
    const QStringList shown{QStringLiteral("CAFÉ.D16"), QStringLiteral("ESC\\x1b[2J.D16"),
                            QStringLiteral("NL\\nok.D16"), QStringLiteral("TAB\\tX.D16")};
    const QString client = QStringLiteral("Evil\x1b]0;owned\x07\tCo");
    const QString clientShown = QStringLiteral("Evil\\x1b]0;owned\\x07\\tCo");

    OddNames()
    {
        const QString plain = dir.filePath(QStringLiteral("plain.tmp"));
        for (const QByteArray& name : names) {
            ClientFolder::put(plain, clientFileBytes(PriorYearFiles::client(client)));
            const QByteArray odd = QFile::encodeName(dir.path()) + '/' + name;
            EXPECT_EQ(std::rename(QFile::encodeName(plain).constData(), odd.constData()), 0);
        }
    }

    // QDir, which takes names as UTF-8, cannot remove the one that is not.
    ~OddNames()
    {
        for (const QByteArray& name : names)
            ::unlink(QByteArray(QFile::encodeName(dir.path()) + '/' + name).constData());
    }

    // Runs varno-cli on every client file of the folder, named by its bytes
    // through the shell's pattern (QProcess passes arguments as UTF-8).
    CliRun runOnEach(const QString& verb) const
    {
        QProcess cli;
        cli.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" \"$2\"/*.D16"),
                                              QStringLiteral(VARNO_CLI_PATH), verb, dir.path()});
        EXPECT_TRUE(cli.waitForFinished(60000));
        return {cli.exitCode(), cli.readAllStandardOutput(), QString::fromUtf8(cli.readAllStandardError())};
    }
};

// No output a terminal or a script could misread: a control character other
// than the line ends and the separating tab, or bytes that are not UTF-8.
bool holdsOnlyPrintableUtf8(const QByteArray& out)
{
    for (const char c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t') || byte == 0x7F)
            return false;
    }
    return QString::fromUtf8(out).toUtf8() == out;
}

QStringList outputLines(const QByteArray& out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(PrintedNamesCli, ListPrintsOddNamesVisiblyInEveryFormat)
{
    OddNames folder;

    const CliRun tabs = runCli({QStringLiteral("list"), folder.dir.path()});
    EXPECT_EQ(tabs.exitCode, 0) << tabs.err.toStdString();
    EXPECT_TRUE(holdsOnlyPrintableUtf8(tabs.out));
    const QStringList lines = outputLines(tabs.out);
    ASSERT_EQ(lines.size(), 5) << tabs.out.toStdString();
    for (int i = 0; i < 4; ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 19) << lines[i].toStdString();
        EXPECT_EQ(cells[0], folder.clientShown);
        EXPECT_EQ(cells[2], folder.shown[i]);
    }
    EXPECT_EQ(lines[4], QStringLiteral("4 clients, 0 unreadable"));

    const CliRun csv = runCli({QStringLiteral("list"), QStringLiteral("--csv"), folder.dir.path()});
    EXPECT_EQ(csv.exitCode, 0);
    ASSERT_TRUE(csv.out.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(holdsOnlyPrintableUtf8(csv.out.mid(3)));
    const QList<QStringList> rows = DelimitedText::parse(DelimitedText::decode(csv.out).text, QLatin1Char(','));
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(rows[i + 1].size(), 19);
        EXPECT_EQ(rows[i + 1][0], folder.clientShown);
        EXPECT_EQ(rows[i + 1][2], folder.shown[i]);
    }

    // JSON keeps each text whole in its escapes, the name that is not UTF-8
    // as the Open dialog shows it, and every name's bytes beside it.
    const CliRun json = runCli({QStringLiteral("list"), QStringLiteral("--json"), folder.dir.path()});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(holdsOnlyPrintableUtf8(json.out));
    const QStringList objects = outputLines(json.out);
    ASSERT_EQ(objects.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(objects[i].toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << objects[i].toStdString();
        EXPECT_EQ(object.value(QStringLiteral("name")).toString(), folder.client);
        EXPECT_EQ(QByteArray::fromBase64(object.value(QStringLiteral("file_bytes")).toString().toLatin1()),
                  folder.names[i]);
    }
    EXPECT_EQ(QJsonDocument::fromJson(objects[0].toUtf8()).object().value(QStringLiteral("file")).toString(),
              QStringLiteral("CAFÉ.D16"));
}

TEST(PrintedNamesCli, CheckAndReviewPrintOneVisibleLinePerResult)
{
    OddNames folder;

    const CliRun check = folder.runOnEach(QStringLiteral("check"));
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(holdsOnlyPrintableUtf8(check.out));
    QStringList expected;
    for (const QString& name : folder.shown)
        expected << folder.dir.filePath(name) + QStringLiteral(": ok");
    EXPECT_EQ(outputLines(check.out), expected);

    const CliRun review = folder.runOnEach(QStringLiteral("review"));
    EXPECT_TRUE(holdsOnlyPrintableUtf8(review.out));
    const QStringList lines = outputLines(review.out);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        const bool named = std::any_of(folder.shown.begin(), folder.shown.end(), [&](const QString& name) {
            return line.startsWith(folder.dir.filePath(name) + QStringLiteral(": "));
        });
        EXPECT_TRUE(named) << line.toStdString();
    }
}
