/*
 * Checks how the help book is found and what the shipped book holds. locate looks in the program
 * folder first, then in each PATH folder in order, and matches the file name in any letter case.
 * load splits the shipped page into titled topics whose anchors sit in their headings. search
 * returns topic ids, all of them for an empty query.
 */
#include "io/HelpBook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes a minimal help page; locate cares only that the file is present, not what it contains.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<h2 id=\"x\">X</h2>");
}

} // namespace

TEST(HelpBook, IsFoundInTheProgramFolderThenInEachFolderOfPath)
{
    QTemporaryDir root;
    QDir dir(root.path());
    for (const char* folder : {"program", "first", "second", "third"})
        ASSERT_TRUE(dir.mkdir(QString::fromLatin1(folder)));
    const QString program = root.filePath(QStringLiteral("program"));
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    const QString third = root.filePath(QStringLiteral("third"));
    // The missing folder "gone" sits between the real ones, so a folder that does not exist must
    // not end the search.
    const QString path =
        QStringList{first, root.filePath(QStringLiteral("gone")), second, third}.join(QDir::listSeparator());

    // With no help file anywhere, locate returns an empty string.
    EXPECT_EQ(HelpBook::locate(program, path), QString());
    // The name matches in any letter case; the first folder of PATH that
    // holds it wins.
    touch(third + QStringLiteral("/varno.html"));
    touch(second + QStringLiteral("/VARNO.HTML"));
    EXPECT_EQ(HelpBook::locate(program, path), second + QStringLiteral("/VARNO.HTML"));
    touch(program + QStringLiteral("/varno.html"));
    // A trailing slash on the program folder is accepted, and once the program folder holds the
    // file it wins over every PATH folder.
    EXPECT_EQ(HelpBook::locate(program + QLatin1Char('/'), path), program + QStringLiteral("/varno.html"));
}

TEST(HelpBook, TheShippedHelpHasTheTopicsAPreparerNeedsAndIsSearched)
{
    HelpBook book;
    ASSERT_TRUE(book.load(QStringLiteral(VARNO_SHIPPED_DIR "/varno.html")));
    QStringList ids;
    for (const HelpBook::Topic& topic : book.topics()) {
        ids.append(topic.id);
        EXPECT_FALSE(topic.title.isEmpty()) << topic.id.toStdString();
        // The anchor the window scrolls to is in the topic's heading.
        EXPECT_TRUE(book.html().contains(QStringLiteral("<a name=\"%1\">").arg(topic.id))) << topic.id.toStdString();
    }
    for (const char* needed : {"page1", "page2", "schedules", "locations", "depreciation", "import", "printing",
                               "letters", "batch", "calculator", "files-and-settings", "cli"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(needed))) << needed;
    EXPECT_TRUE(ids.contains(HelpBook::clientFilesTopic()));

    // An empty query lists every topic, in book order.
    EXPECT_EQ(book.search({}), ids);
    EXPECT_EQ(book.search(QStringLiteral("F5 COLUMN")).value(0), QStringLiteral("depreciation"));
    EXPECT_TRUE(book.search(QStringLiteral("overwrite")).contains(QStringLiteral("batch")));
    EXPECT_TRUE(book.search(QStringLiteral("nosuchwordanywhere")).isEmpty());
}
