// Feeds arbitrary bytes to the settings file reader as the whole settings
// file. Nothing may crash or hang; every read gives at most 143 characters;
// and a value written into the file, whatever else it holds, reads back.

#include "io/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString Sections[] = {QStringLiteral("VARNO2016"), QStringLiteral("DEFAULTDIRECTORIES2016"),
                            QStringLiteral("FILESOPENED2016"), QStringLiteral("VARNO2015")};
const QString Keys[] = {QStringLiteral("PREPARER"), QStringLiteral("THISYEAR"), QStringLiteral("FILE1"),
                        QStringLiteral("BILLING RATE")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VARNO.INI"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SettingsFile settings(path);
    for (const QString& section : Sections) {
        for (const QString& key : Keys) {
            const SettingValue read = settings.ReadSetting(section, key);
            if (read.length > SettingsFile::ReadLimit || read.value.size() > 2 * SettingsFile::ReadLimit)
                __builtin_trap();
        }
    }
    const QString value = QStringLiteral("/home/Ann Lee/Документы/株式会社.D16");
    settings.WriteSetting(Sections[2], Keys[2], value);
    if (settings.ReadSetting(Sections[2], Keys[2]).value != value)
        __builtin_trap();
    return 0;
}
