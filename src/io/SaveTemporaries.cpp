#include "io/SaveTemporaries.h"

#include "io/ClientFileInput.h"
#include "io/ClientFileReader.h"
#include "model/Edition.h"
#include "model/FileNames.h"
#include "model/ReturnFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// A temporary name: the client file's name, a dot and six random letters or
// digits. A tail that reads as a word or a number a person would give a copy
// ("backup", "Before", "BACKUP", "201612") has no capital after its first
// place or nothing but capitals: such files are never touched, and the few
// random names of that form are left behind.
const QString TemporaryTail = QStringLiteral("\\.(?=[A-Za-z0-9]+[A-Z])(?=[A-Za-z0-9]*[a-z0-9])[A-Za-z0-9]{6}$");

bool isThisYearsClientName(const QString& name)
{
    return name.endsWith(QLatin1Char('.') + Edition::clientFileSuffix(), Qt::CaseInsensitive);
}

bool readsWhole(const QString& path)
{
    const ClientFileInput input = ClientFileInput::read(path);
    if (!input.opened || input.readError)
        return false;
    ClientFileReader reader(input.bytes);
    const std::optional<QString> tag = reader.readTag();
    if (!tag || layoutOfTag(*tag) != FileLayout::ProgramYear)
        return false;
    ReturnFields fields;
    return reader.readItems(fields) && reader.missed().empty();
}

QDateTime settledBefore()
{
    return QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(SaveTemporaries::QuietPeriod).count());
}

// Keeps the temporary file `candidate` of `clientFile` when it may hold newer
// work, else removes it; one still within the quiet period is left alone. A
// whole one whose client file is missing is the file its writer was putting
// there, replacing nothing: it is put in place.
std::optional<SaveTemporaries::Found> settle(const QFileInfo& candidate, const QFileInfo& clientFile,
                                             const QDateTime& settled)
{
    if (!candidate.isFile() || candidate.isSymLink())
        return std::nullopt;
    const QDateTime modified = candidate.lastModified().toUTC();
    if (modified > settled)
        return std::nullopt;
    const bool missing = !clientFile.exists();
    const bool newer = missing || modified > clientFile.lastModified().toUTC();
    if (newer && readsWhole(candidate.filePath())) {
        if (!missing)
            return SaveTemporaries::Found{candidate.filePath(), modified};
        if (QFile::rename(candidate.filePath(), clientFile.filePath()))
            return std::nullopt;
    }
    QFile::remove(candidate.filePath());
    return std::nullopt;
}

} // namespace

std::vector<SaveTemporaries::Found> SaveTemporaries::sweep(const QString& clientFile)
{
    const QFileInfo client(clientFile);
    std::vector<Found> kept;
    // A name that is not UTF-8 is never saved to, so no save left a copy of it.
    if (!isThisYearsClientName(client.fileName()) || !FileNames::isPlainText(clientFile))
        return kept;
    const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(client.fileName()) + TemporaryTail);
    const QDateTime settled = settledBefore();
    const QFileInfoList candidates =
        client.dir().entryInfoList({client.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& candidate : candidates) {
        if (!pattern.match(candidate.fileName()).hasMatch())
            continue;
        if (std::optional<Found> found = settle(candidate, client, settled))
            kept.push_back(std::move(*found));
    }
    std::sort(kept.begin(), kept.end(), [](const Found& a, const Found& b) { return a.modified > b.modified; });
    return kept;
}

void SaveTemporaries::sweepFolder(const QString& folder)
{
    const QRegularExpression pattern(QStringLiteral("^(.+)") + TemporaryTail);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QDateTime settled = settledBefore();
    const QFileInfoList candidates = dir.entryInfoList(
        {QStringLiteral("*.") + Edition::clientFileSuffix() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& candidate : candidates) {
        const QRegularExpressionMatch match = pattern.match(candidate.fileName());
        if (match.hasMatch() && isThisYearsClientName(match.captured(1)))
            settle(candidate, QFileInfo(dir.filePath(match.captured(1))), settled);
    }
}
