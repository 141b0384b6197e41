#pragma once

#include "io/RecentFileKeys.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class SettingsFile;

// The five recently used client files at the end of the File menu, kept in
// the settings file as FILE1 (newest) to FILE5. Holds what the menu shows:
// each entry's caption and whether it is shown, and whether the separator
// before them is shown.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int EntryCount = RecentFileCount;

    // The entries start empty and hidden, then take what the settings hold.
    explicit RecentFiles(SettingsFile& settings, QObject* parent = nullptr);

    // Puts `path` at the top of the list: an entry already naming it (letter
    // case included) moves up and the entries above it move down one place;
    // otherwise every entry moves down and the fifth drops out. A name with a
    // line break is left out: the settings file could not give it back.
    void RememberOpenedFile(const QString& path);

    // The five captions, newest first, as the menu shows them.
    QStringList entries() const;
    bool isEntryVisible(int index) const { return m_entries[static_cast<size_t>(index)].visible; }
    bool isSeparatorVisible() const { return m_separatorVisible; }

    // The newest recent file as the settings file holds it now; empty when none.
    static QString newest(const SettingsFile& settings);
    QString newest() const { return newest(m_settings); }

Q_SIGNALS:
    // The menu entries are to be refreshed.
    void changed();

private:
    struct Entry {
        QString caption;
        bool visible = false;
    };

    // Each key with a value gives its entry that caption and shows it and the
    // separator; an entry whose key is empty stays as it was.
    void refresh();
    void write(int index, const QString& value);
    static QString key(int index);

    SettingsFile& m_settings;
    std::array<Entry, EntryCount> m_entries;
    bool m_separatorVisible = false;
};
