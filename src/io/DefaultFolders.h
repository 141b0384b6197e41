#pragma once

#include <QString>
#include <optional>

class SettingsFile;
struct SettingsFailure;

// The folders of this year's and last year's client files, as the Default
// Directories dialog shows them.
struct DefaultFolders {
    QString thisYear;
    QString lastYear;

    // A key with a value fills its folder; a key without one leaves it.
    void load(const SettingsFile& settings);
    // Writes both folders as they stand, in one save of the file; an empty
    // folder writes an empty value. The failure is the caller's to tell.
    std::optional<SettingsFailure> save(SettingsFile& settings) const;
};

inline const QString ThisYearKey = QStringLiteral("THISYEAR");
inline const QString LastYearKey = QStringLiteral("LASTYEAR");
