/*
 * Runs the once-a-year carry-over of settings. runFirstStartOfYear looks for a marker file beside
 * the settings file and writes it. It then copies the prior year's folder and preparer-profile
 * entries into this year's sections and blanks the recent-file list. writeMarker makes the marker
 * through WholeSaveFile, so it appears whole or not at all.
 */
#include "io/YearStart.h"

#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/RecentFileKeys.h"
#include "io/SettingsFile.h"
#include "io/WholeSaveFile.h"
#include "model/Cp1252.h"
#include "model/Edition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void writeMarker(const QString& path)
{
    // The folder is made first. The save's outcome is not checked, so when the marker cannot be
    // written the next start finds it missing and carries the settings again.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WholeSaveFile marker(path);
    if (marker.open(QIODevice::WriteOnly)) {
        marker.write(Cp1252::encode(Edition::yearMarkerContent()));
        marker.commit();
    }
}

// The keys carried over, in the order they are copied.
constexpr PreparerProfile::Item CarriedProfileItems[] = {
    PreparerProfile::Name,         PreparerProfile::Company,   PreparerProfile::Address1, PreparerProfile::Address2,
    PreparerProfile::CityStateZip, PreparerProfile::Phone,     PreparerProfile::Ptin,     PreparerProfile::Ssn,
    PreparerProfile::Fein,         PreparerProfile::HourlyRate};

} // namespace

QString yearMarkerPath(const SettingsFile& settings)
{
    return settings.folder() + Edition::yearMarkerFileName();
}

bool runFirstStartOfYear(SettingsFile& settings, PreparerProfile& profile, DefaultFolders& folders,
                         const QString& clientFolder)
{
    const QString marker = yearMarkerPath(settings);
    if (QFile::exists(marker))
        return false;
    writeMarker(marker);
    settings.hold();

    // folders.lastYear takes the prior year's folder only when one is set; this year's LastYearKey
    // is written either way.
    const SettingValue lastYear = settings.ReadSetting(Edition::directoriesSection(Edition::PriorYear), ThisYearKey);
    if (lastYear.hasValue())
        folders.lastYear = lastYear.value;
    settings.WriteSetting(Edition::directoriesSection(), ThisYearKey, clientFolder);
    settings.WriteSetting(Edition::directoriesSection(), LastYearKey, lastYear.value);

    // Keys 1 to RecentFileCount are emptied, so this year's recent list starts blank.
    for (int n = 1; n <= RecentFileCount; ++n)
        settings.WriteSetting(Edition::recentFilesSection(), recentFileKey(n), QString());

    for (const PreparerProfile::Item item : CarriedProfileItems) {
        const SettingValue previous =
            settings.ReadSetting(Edition::profileSection(Edition::PriorYear), PreparerProfile::key(item));
        if (previous.hasValue())
            profile.setValue(item, previous.value);
        settings.WriteSetting(Edition::profileSection(), PreparerProfile::key(item), previous.value);
    }
    settings.release();
    return true;
}
