/*
 * Finds and reads a client's prior-year file. find and nameBeside work on paths alone. read opens
 * the file through ClientFileInput and hands its bytes to readAsItWas, which chooses a layout from
 * the file's tag, reads that layout's items and then applies the carry-over adjustments. read
 * accepts only the PriorYear layout, so this year's files are refused even though readAsItWas
 * parses them.
 */
#include "document/LastYearFile.h"

#include "io/ClientFileInput.h"
#include "io/ClientFileReader.h"
#include "io/EarliestLayout.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"

#include <QDir>
#include <QFileInfo>

namespace LastYearFile {

std::optional<ReturnFields> readAsItWas(const QByteArray& bytes, FileLayout* layout)
{
    ClientFileReader reader(bytes);
    // When no tag can be read, `*layout` is left as the caller set it; read sets it to
    // Unrecognized beforehand.
    const std::optional<QString> tag = reader.readTag();
    if (!tag)
        return std::nullopt;
    *layout = layoutOfTag(*tag);
    if (*layout == FileLayout::Unrecognized)
        return std::nullopt;
    ReturnFields fields;
    // A single item the reader missed rejects the whole file.
    if (!reader.readItems(fields, itemRowsOf(*layout)) || !reader.missed().empty())
        return std::nullopt;
    carryOverPreparerPtin(fields);
    settleLocationAddresses(fields);
    // This cell is always overwritten, whatever the file held.
    fields.grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, Edition::exclusionText());
    return fields;
}

namespace {

// The file named `name` in `folder`, in any letter case; empty when none.
// The name as given is tried first: a folder of thousands of files on a
// share is listed only when it is not there.
QString fileIn(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList found = dir.entryList({name}, QDir::Files | QDir::Readable);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

} // namespace

QString find(const QString& path, const QString& lastYearFolder)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    // completeBaseName drops only the last suffix: "a.b.x" keeps "a.b".
    const QString name = file.completeBaseName() + QLatin1Char('.') + Edition::priorYearFileSuffix();
    // An empty lastYearFolder is skipped by fileIn, which returns empty.
    for (const QString& folder : {file.absolutePath(), lastYearFolder}) {
        const QString found = fileIn(folder, name);
        // The match is skipped when it is `path` itself, so a file that is already last year's is
        // not returned as its own prior-year file.
        if (!found.isEmpty() && QFileInfo(found) != file)
            return found;
    }
    return {};
}

QString nameBeside(const QString& path)
{
    const QString suffix = Edition::priorYearFileSuffix();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Empty when there is no suffix to swap, or when the last dot is in a folder name:
    // "/data.v2/Acme" has its dot before the last slash.
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')) ||
        QStringView(path).sliced(dot + 1).compare(suffix, Qt::CaseInsensitive) == 0)
        return {};
    // Everything up to and including the dot is kept, and only the suffix is replaced.
    return path.left(dot + 1) + suffix;
}

std::optional<ReturnFields> read(const QString& path)
{
    const ClientFileInput input = ClientFileInput::read(path);
    if (!input.opened || input.readError)
        return std::nullopt;
    FileLayout layout = FileLayout::Unrecognized;
    std::optional<ReturnFields> fields = readAsItWas(input.bytes, &layout);
    // When the layout is PriorYear but the items failed to read, fields is already empty.
    if (layout != FileLayout::PriorYear)
        return std::nullopt;
    return fields;
}

} // namespace LastYearFile
