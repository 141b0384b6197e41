/*
 * Builds the requests the open, save-as and import dialogs take, and picks the folder each one
 * starts in. DialogDirectory holds one shared folder for open and save in m_openSaveFolder; the
 * import never reads or changes it and always uses startFolder with last year's default folder.
 * saveRequest chooses between that shared folder and the documents folder, depending on whether
 * the return must be saved under a new name.
 */
#include "document/FileDialogs.h"
#include "document/RecentFiles.h"

#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Paths.h"

FileDialogs::FileDialogs(const ClientReturn& clientReturn, const SettingsFile& settings, const DefaultFolders& folders)
    : m_return(clientReturn), m_settings(settings), m_folders(folders)
{
}

QString FileDialogs::companyFilesFilter(const QString& twoDigitYear)
{
    return QStringLiteral("Company Files (D%1) (*.D%1)").arg(twoDigitYear);
}

QString FileDialogs::DialogDirectory(DialogAction action, DialogKind kind, const QString& path)
{
    // An Import request skips the shared folder entirely, so even a Set with Import stores
    // nothing.
    if (kind != DialogKind::Import) {
        if (action == DialogAction::Set)
            m_openSaveFolder = Paths::folderOf(path);
        if (!m_openSaveFolder.isEmpty())
            return m_openSaveFolder;
    }
    // This is reached when nothing is remembered yet, or for every import.
    return startFolder(kind == DialogKind::Import ? m_folders.lastYear : m_folders.thisYear,
                       RecentFiles::newest(m_settings));
}

QString FileDialogs::startFolder(const QString& defaultFolder, const QString& newestRecentFile)
{
    const QString trimmed = defaultFolder.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    if (!newestRecentFile.isEmpty())
        return Paths::folderOf(newestRecentFile);
    return Paths::documentsFolder();
}

Interaction::FileRequest FileDialogs::openRequest()
{
    return {QStringLiteral("Open"),      {companyFilesFilter(Edition::programYear2())},        0,
            Edition::clientFileSuffix(), DialogDirectory(DialogAction::Get, DialogKind::Open), {}};
}

Interaction::FileRequest FileDialogs::saveRequest()
{
    Interaction::FileRequest request{QStringLiteral("Save As"),
                                     {companyFilesFilter(Edition::programYear2())},
                                     0,
                                     Edition::clientFileSuffix(),
                                     {},
                                     {}};
    // A return that may keep its name starts where Open and earlier saves left off.
    if (!m_return.mustSaveAs()) {
        request.directory = DialogDirectory(DialogAction::Get, DialogKind::SaveAs, m_return.filePath());
        return request;
    }
    // After a prior-year import the remembered folder is ignored.
    request.directory = Paths::documentsFolder();
    // A return with no path gets no proposed name.
    if (!m_return.filePath().isEmpty())
        request.proposedName = Paths::thisYearFileName(m_return.filePath());
    return request;
}

Interaction::FileRequest FileDialogs::importRequest()
{
    // All Files is offered second, so a file with another suffix can still be chosen; no default
    // suffix is given.
    return {QStringLiteral("Import Prior Year"),
            {companyFilesFilter(Edition::priorYear2()), QStringLiteral("All Files (*)")},
            0,
            {},
            DialogDirectory(DialogAction::Get, DialogKind::Import),
            {}};
}
