#include "document/FileDialogs.h"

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
    if (kind != DialogKind::Import) {
        if (action == DialogAction::Set)
            m_openSaveFolder = Paths::folderOf(path);
        if (!m_openSaveFolder.isEmpty())
            return m_openSaveFolder;
    }
    const QString defaultFolder = (kind == DialogKind::Import ? m_folders.lastYear : m_folders.thisYear).trimmed();
    if (!defaultFolder.isEmpty())
        return defaultFolder;
    const SettingValue newest = m_settings.ReadSetting(Edition::recentFilesSection(), QStringLiteral("FILE1"));
    if (newest.hasValue())
        return Paths::folderOf(newest.value);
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
    if (!m_return.mustSaveAs()) {
        request.directory = DialogDirectory(DialogAction::Get, DialogKind::SaveAs, m_return.filePath());
        return request;
    }
    request.directory = Paths::documentsFolder();
    const QString name = m_return.filePath().mid(m_return.filePath().lastIndexOf(QLatin1Char('/')) + 1);
    if (!name.isEmpty()) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        request.proposedName = (dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1)) + Edition::clientFileSuffix();
    }
    return request;
}

Interaction::FileRequest FileDialogs::importRequest()
{
    return {QStringLiteral("Import Prior Year"),
            {companyFilesFilter(Edition::priorYear2()), QStringLiteral("All Files (*)")},
            0,
            {},
            DialogDirectory(DialogAction::Get, DialogKind::Import),
            {}};
}
