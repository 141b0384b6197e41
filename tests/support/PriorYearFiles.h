#pragma once

#include "engine/LocationSchedules.h"
#include "io/ClientFileWriter.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Last year's client files written for the batch tests: a client with a name
// and both addresses, or a file cut off after its first items.
namespace PriorYearFiles {

inline ReturnFields client(const QString& name)
{
    ReturnFields f;
    f.setText(Field::Page1_txtName, name);
    f.setText(Field::Page1_txtPrincipalDCBusinessAddress, name + QStringLiteral(" Business St"));
    f.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    f.setText(Field::Page1_txtBusinessState, QStringLiteral("DC"));
    f.setText(Field::Page1_txtZipCode2, QStringLiteral("20001"));
    f.setText(Field::Page1_txtMailingAddress, name + QStringLiteral(" Mail Box"));
    f.setText(Field::Page1_txtCity, QStringLiteral("Arlington"));
    f.setText(Field::Page1_txtState, QStringLiteral("VA"));
    f.setText(Field::Page1_txtZipCode1, QStringLiteral("22201"));
    return f;
}

// A return written as last year's file: this year's items under last year's tag.
inline QByteArray priorYearBytes(const ReturnFields& fields)
{
    QByteArray file = clientFileBytes(fields);
    file.replace(0, file.indexOf("\r\n"), QByteArray('"' + Edition::priorYearFileTag().toLatin1() + '"'));
    return file;
}

// The file's bytes with last year's tag, or this year's.
inline QByteArray bytes(const QString& name, bool priorYear = true)
{
    QByteArray file = clientFileBytes(client(name));
    if (priorYear)
        file.replace(0, file.indexOf("\r\n"), QByteArray('"' + Edition::priorYearFileTag().toLatin1() + '"'));
    return file;
}

// A prior-year file whose roll-forward warns twice: location 1's Schedule A
// row 1 has the month 13, row 2 was acquired after the valuation date (its
// accumulated depreciation comes out negative).
inline QByteArray bytesWithWarnings(const QString& name)
{
    ReturnFields f = client(name);
    const LocationSchedules schedules(f.schedules, 1);
    schedules.setAddressLine(AddressLine1, QStringLiteral("100 Main St NW"));
    for (const auto& [row, date] : {std::pair{1, "13-2014"}, std::pair{2, "12-2015"}}) {
        schedules.setCell(Schedule::A, row, 1, QStringLiteral("1"));
        schedules.setCell(Schedule::A, row, 3, QString::fromLatin1(date));
        schedules.setCell(Schedule::A, row, 4, QStringLiteral("20.00"));
        schedules.setCell(Schedule::A, row, 5, QStringLiteral("1,000.00"));
    }
    QByteArray file = clientFileBytes(f);
    file.replace(0, file.indexOf("\r\n"), QByteArray('"' + Edition::priorYearFileTag().toLatin1() + '"'));
    return file;
}

inline void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// A prior-year file of the client named after the file (ACME.D15: "ACME").
inline void writeClient(const QString& path)
{
    write(path, bytes(QFileInfo(path).completeBaseName()));
}

// Last year's tag and a few items, then nothing.
inline void writeDamaged(const QString& path)
{
    write(path, bytes(QStringLiteral("DAMAGED")).left(60));
}

} // namespace PriorYearFiles
