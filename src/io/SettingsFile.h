#pragma once

#include "io/SettingsText.h"
#include "model/SystemError.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// One key's value as the settings file gives it back.
struct SettingValue {
    // The value, trimmed of leading and trailing blanks.
    QString value;
    // Characters read before trimming, at most 143. Below 1 means no value.
    int length = 0;

    bool hasValue() const { return length >= 1; }
};

// A save that failed says why.
struct SettingsFailure {
    enum class Kind {
        Unreadable, // the file is there but could not be read: nothing was saved over it
        NotSaved,   // the file could not be written; the old one is whole
    };
    Kind kind = Kind::NotSaved;
    SystemError error;
};

// The Windows-style profile file "VARNO.INI": sections and keys found without
// regard to letter case, keys that may hold blanks, values read into room for
// 144 characters, CR LF line ends. A file that begins with a UTF-8
// byte-order mark is UTF-8, any other Windows-1252 (last year's file); every
// write stores UTF-8 with the mark, so no character of a path is lost.
// Nothing is held open. The lines are kept in memory, indexed by section and
// key so that a lookup does not read through them: the file is read again
// only when it changed on disk, and each save replaces it atomically, readable
// by its owner only. A missing file reads as empty. A file that is there but
// cannot be read is never replaced: what is written to it is not saved, since
// the settings it holds would be lost.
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
    // Writes the key and saves the file, unless a hold keeps the save for
    // later; nothing when it was saved or held.
    std::optional<SettingsFailure> WriteSetting(const QString& section, const QString& key, const QString& value);

    // Writes until the matching release() are saved together, once: one user
    // action writes the file once. Holds nest.
    void hold();
    // Who tells the user that a save was refused because the file could not
    // be read: the handler below, or the caller, which asked for the save.
    enum class Telling { Handler, Caller };
    // Ends a hold; the last one saves what was written meanwhile. Nothing when
    // it was saved (or there was nothing to save).
    std::optional<SettingsFailure> release(Telling telling = Telling::Handler);

    // Called the first time in the run a save is refused because the file
    // could not be read: the user learns once that settings are not kept.
    void setUnreadableHandler(std::function<void(const SettingsFailure&)> handler)
    {
        m_unreadableHandler = std::move(handler);
    }

    // Reads the file's bytes; an error when it is there but cannot be read,
    // nothing in the bytes when it is missing. Tests put a failing reader here.
    using Reader = std::function<std::optional<QByteArray>(const QString& path, SystemError& error)>;
    void setReader(Reader reader) { m_reader = std::move(reader); }

    // Longest value a read gives back.
    static constexpr int ReadLimit = 143;

private:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // The lines as the file holds them now; read again only when the file
    // changed since the last read or save.
    const SettingsText& text() const;
    std::optional<SettingsFailure> save(Telling telling = Telling::Handler);
    QString stampOnDisk() const;

    QString m_path;
    mutable SettingsText m_text;
    mutable QString m_stamp;
    mutable std::optional<SystemError> m_readFailure;
    Reader m_reader;
    std::vector<Entry> m_pending;
    int m_holds = 0;
    bool m_unreadableTold = false;
    std::function<void(const SettingsFailure&)> m_unreadableHandler;
};

// The message for a failed save of the settings file at `path`.
QString settingsFailureText(const SettingsFailure& failure, const QString& path);
