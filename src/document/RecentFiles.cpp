/*
 * Keeps the File menu's recent-file entries in step with the settings file. A change writes the
 * keys through the settings file, then refresh reads every key back into the entries and emits
 * changed, so the menu shows what the settings hold rather than what was asked for.
 */
#include "document/RecentFiles.h"

#include "io/SettingsFile.h"
#include "model/Edition.h"

RecentFiles::RecentFiles(SettingsFile& settings, QObject* parent) : QObject(parent), m_settings(settings)
{
    refresh();
}

// Entry indexes are zero-based and keys one-based: index 0 is recentFileKey(1), the newest.
QString RecentFiles::key(int index)
{
    return recentFileKey(index + 1);
}

QString RecentFiles::newest(const SettingsFile& settings)
{
    return settings.ReadSetting(Edition::recentFilesSection(), key(0)).value;
}

QStringList RecentFiles::entries() const
{
    QStringList captions;
    for (const Entry& entry : m_entries)
        captions.append(entry.caption);
    return captions;
}

void RecentFiles::RememberOpenedFile(const QString& path)
{
    // A line of the settings file cannot hold a line break: such a name
    // would come back as another file's, so it is not remembered.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        return;
    const QStringList shown = entries();
    const qsizetype found = shown.indexOf(path);
    // Only the entries above the match shift: with the path third (found 2), entries 0 and 1 move
    // to places 1 and 2 and the path takes place 0. A new path shifts places 0 to 3 down and
    // overwrites the fifth.
    const qsizetype moved = found >= 0 ? found : EntryCount - 1;
    m_settings.hold();
    write(0, path);
    for (qsizetype k = 1; k <= moved; ++k)
        write(static_cast<int>(k), shown[k - 1]);
    m_settings.release();
    refresh();
}

void RecentFiles::write(int index, const QString& value)
{
    // Rewriting a key with the value it holds changes nothing.
    if (m_settings.ReadSetting(Edition::recentFilesSection(), key(index)).value == value)
        return;
    m_settings.WriteSetting(Edition::recentFilesSection(), key(index), value);
}

void RecentFiles::refresh()
{
    QStringList keys;
    for (int index = 0; index < EntryCount; ++index)
        keys << key(index);
    const std::vector<SettingValue> values = m_settings.ReadSettings(Edition::recentFilesSection(), keys);
    for (int index = 0; index < EntryCount; ++index) {
        const SettingValue& value = values[static_cast<size_t>(index)];
        if (!value.hasValue())
            continue;
        m_entries[static_cast<size_t>(index)] = {value.value, true};
        // Any key with a value shows the separator; refresh never hides it again.
        m_separatorVisible = true;
    }
    Q_EMIT changed();
}
