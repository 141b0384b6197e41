// The files of a batch read ahead of their turn come back as reading them
// then would have given them, in order, with a file passed over dropped.

#include "io/ReadAhead.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(ReadAheadTest, GivesEachFileAsReadingItWouldAndDropsThosePassedOver)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"A.D15", "MISSING.D15", "C.D15", "D.D15", "E.D15"}) {
        paths << dir.filePath(QString::fromLatin1(name));
        if (paths.back().contains(QStringLiteral("MISSING")))
            continue;
        QFile file(paths.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("bytes of ") + name);
    }

    ReadAhead readAhead(paths);
    const ClientFileInput a = readAhead.take(0);
    EXPECT_TRUE(a.opened);
    EXPECT_EQ(a.bytes, "bytes of A.D15");
    const ClientFileInput missing = readAhead.take(1);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.openError.number, ENOENT);
    EXPECT_EQ(readAhead.take(3).bytes, "bytes of D.D15");
    EXPECT_EQ(readAhead.take(4).bytes, "bytes of E.D15");

    // Stopped before its files are taken, it neither waits for them nor
    // leaves anything running.
    ReadAhead abandoned(paths);
}
