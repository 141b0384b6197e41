#pragma once

#include "PriorYearFiles.h"

#include "engine/LocationSchedules.h"
#include "io/ClientFileWriter.h"
#include "model/ReturnFields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A practice's client folder as the client list meets it: this year's
// returns, one of them in a subfolder, last year's file of a client not yet
// rolled forward (and one that was), a damaged file, and the files beside
// client files that are no client's (a lock, an interrupted save's copy).
namespace ClientFolder {

inline void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// This year's return of "Acme Books": page 2's lines 6 to 17, a date
// completed and one of the extension request in the notes, rows at
// locations 1 and 3.
inline ReturnFields acmeReturn()
{
    ReturnFields f = PriorYearFiles::client(QStringLiteral("Acme Books"));
    f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("521234567"));
    GridSheet& page2 = f.grdComputationOfPPT;
    page2.setCell(ComputationRow::Line6, ComputationColumn::B, u"300,000");
    page2.setCell(ComputationRow::Line9, ComputationColumn::B, u"2,550");
    page2.setCell(ComputationRow::Line14, ComputationColumn::B, u"2,550");
    page2.setCell(ComputationRow::Line15, ComputationColumn::B, u"1,000");
    page2.setCell(ComputationRow::Line16, ComputationColumn::B, u"1,550");
    f.setText(Field::NoteGeneral_mskDateReturnCompleted, QStringLiteral("07/20/2016"));
    f.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("06/30/2016"));
    LocationSchedules(f.schedules, 1).setCell(Schedule::B, 1, 1, u"Supplies");
    LocationSchedules(f.schedules, 3).setCell(Schedule::C, 2, 1, u"Leased copier");
    return f;
}

struct Folder {
    QTemporaryDir dir;
    QString acme = dir.filePath(QStringLiteral("ACME.D16"));
    QString beta = dir.filePath(QStringLiteral("BETA.D15"));
    QString damaged = dir.filePath(QStringLiteral("DAMAGED.D16"));
    QString gamma = dir.filePath(QStringLiteral("sub/GAMMA.D16"));

    Folder()
    {
        put(acme, clientFileBytes(acmeReturn()));
        put(dir.filePath(QStringLiteral("ACME.D15")), PriorYearFiles::bytes(QStringLiteral("Acme Books")));
        put(beta, PriorYearFiles::bytes(QStringLiteral("Beta")));
        put(damaged, clientFileBytes(ReturnFields()).left(300));
        put(gamma, PriorYearFiles::bytes(QStringLiteral("Gamma"), false));
        put(dir.filePath(QStringLiteral(".GONE.D16.lock")), "not a client");
        put(dir.filePath(QStringLiteral("ACME.D16.AB12CD")), clientFileBytes(acmeReturn()));
        put(dir.filePath(QStringLiteral("notes.txt")), "not a client");
    }

    QString path() const { return dir.path(); }
    // The client files the list shows, in its order.
    QStringList clientFiles() const { return {acme, beta, damaged, gamma}; }
};

} // namespace ClientFolder
