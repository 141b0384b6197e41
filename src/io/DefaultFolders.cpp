/*
 * Loads and saves the two default folders under the edition's directories section of the settings
 * file.
 */
#include "io/DefaultFolders.h"

#include "io/SettingsFile.h"
#include "model/Edition.h"

void DefaultFolders::load(const SettingsFile& settings)
{
    if (const SettingValue v = settings.ReadSetting(Edition::directoriesSection(), ThisYearKey); v.hasValue())
        thisYear = v.value;
    if (const SettingValue v = settings.ReadSetting(Edition::directoriesSection(), LastYearKey); v.hasValue())
        lastYear = v.value;
}

std::optional<SettingsFailure> DefaultFolders::save(SettingsFile& settings) const
{
    // Holding the file keeps both writes for the single save done by release; Telling::Caller
    // returns any failure instead of reporting it.
    settings.hold();
    settings.WriteSetting(Edition::directoriesSection(), ThisYearKey, thisYear);
    settings.WriteSetting(Edition::directoriesSection(), LastYearKey, lastYear);
    return settings.release(SettingsFile::Telling::Caller);
}
