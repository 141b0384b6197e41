#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

// One key's value as the settings file gives it back.
struct SettingValue {
    // The value, trimmed of leading and trailing blanks.
    QString value;
    // Characters read before trimming, at most 143. Below 1 means no value.
    int length = 0;

    bool hasValue() const { return length >= 1; }
};

// The Windows-style profile file "VARNO.INI": sections and keys found without
// regard to letter case, keys that may hold blanks, values read into room for
// 144 characters, CR LF line ends. A file that begins with a UTF-8
// byte-order mark is UTF-8, any other Windows-1252 (last year's file); every
// write stores UTF-8 with the mark, so no character of a path is lost.
// Nothing is held open: each call reads the file, and each write replaces it
// atomically. A missing or unreadable file reads as empty; a failed write is
// silent.
class SettingsFile {
public:
    explicit SettingsFile(QString path);
    // A settings file kept nowhere: every read finds nothing and every write
    // is dropped, for work on client files that leaves the user's settings
    // alone.
    SettingsFile() = default;

    // Where the settings file lives: the path named by the environment variable
    // "VARNO.INI" (its name in any letter case; the path keeps its own case),
    // else "VARNO.INI" in the per-user configuration folder.
    static QString locate(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    const QString& path() const { return m_path; }
    // The folder holding the settings file, ending in "/".
    QString folder() const;

    SettingValue ReadSetting(const QString& section, const QString& key) const;
    // Several keys of one section from one read of the file, in the order asked.
    std::vector<SettingValue> ReadSettings(const QString& section, const QStringList& keys) const;
    void WriteSetting(const QString& section, const QString& key, const QString& value);

    // Longest value a read gives back.
    static constexpr int ReadLimit = 143;

private:
    QStringList readLines() const;

    QString m_path;
};
