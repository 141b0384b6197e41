#pragma once

#include "model/Interaction.h"

#include <QString>

class ClientReturn;
class SettingsFile;
struct DefaultFolders;

enum class DialogAction { Get, Set };
enum class DialogKind { Open, SaveAs, Import };

// What the open, save and import dialogs offer, and the folder each starts
// in. The open and save dialogs share a folder remembered for the run of the
// program: the folder of the last client file read or written.
class FileDialogs {
public:
    FileDialogs(const ClientReturn& clientReturn, const SettingsFile& settings, const DefaultFolders& folders);

    // The folder a dialog starts in. Set (open and save only) first remembers
    // the folder of `path`. Without a remembered folder: this year's default
    // folder (last year's for the import), else the folder of the newest
    // recent file, else the user's documents folder.
    QString DialogDirectory(DialogAction action, DialogKind kind, const QString& path = {});

    Interaction::FileRequest openRequest();
    // After a prior-year import (MustSaveAs) the old file's name with this
    // year's extension (Paths::thisYearFileName) is proposed in the documents
    // folder.
    Interaction::FileRequest saveRequest();
    Interaction::FileRequest importRequest();

    // The folder a dialog or window starts in when none is remembered: the
    // default folder (blanks around it ignored), else the folder of the newest
    // recent file, else the user's documents folder (client files never go
    // beside the program).
    static QString startFolder(const QString& defaultFolder, const QString& newestRecentFile);

    // "Company Files (D16) (*.D16)" and the like.
    static QString companyFilesFilter(const QString& twoDigitYear);

private:
    const ClientReturn& m_return;
    const SettingsFile& m_settings;
    const DefaultFolders& m_folders;
    QString m_openSaveFolder;
};
