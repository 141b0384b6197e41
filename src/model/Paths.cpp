/*
 * Finds the program's data folder and the default documents folder, cuts a path back to its
 * folder, and builds this year's client file name from an older one. Every folder returned passes
 * through withSlash, so callers can append a file name directly.
 */
#include "model/Paths.h"

#include "model/Edition.h"
#include "model/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

namespace Paths {

QString programFolder()
{
    const QString besideExecutable = QCoreApplication::applicationDirPath();
    const QString installed = QStringLiteral(VARNO_INSTALLED_DATA_DIR);
    // Only a splash picture beside the executable makes that folder win over the installed data
    // folder.
    if (!besideExecutable.isEmpty() &&
        QFileInfo::exists(besideExecutable + QLatin1Char('/') + Edition::splashPictureName()))
        return withSlash(besideExecutable);
    if (QFileInfo::exists(installed))
        return withSlash(installed);
    // With neither folder found, the executable's folder is still returned, or the current folder
    // when Qt reports none.
    return withSlash(besideExecutable.isEmpty() ? QDir::currentPath() : besideExecutable);
}

QString documentsFolder()
{
    // A documents folder that does not exist yet is made, so that a dialog
    // can open in it; the home folder serves where it cannot be made.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return withSlash(documents);
    return withSlash(QDir::homePath());
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString thisYearFileName(const QString& path)
{
    const QString name = FileNames::readable(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without a dot, such as "ACME", becomes "ACME." followed by the suffix; "ACME.D15"
    // keeps "ACME." and takes the suffix after it.
    return (dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1)) + Edition::clientFileSuffix();
}

} // namespace Paths
