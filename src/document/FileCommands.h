#pragma once

#include <QObject>

#include <memory>

class ClientFiles;
class ClientReturn;
class Interaction;
class RecentFiles;
class SettingsFile;
struct DefaultFolders;

// The File menu's commands on the open return: New, Open, a recent file,
// Close, Save, Save As and the import of one prior-year client.
class FileCommands : public QObject {
    Q_OBJECT

public:
    FileCommands(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                 QObject* parent = nullptr);
    ~FileCommands() override;

    ClientFiles& files() { return *m_files; }
    RecentFiles& recentFiles();

    void New();
    void Open();
    // Opens recent-file entry 1 to 5.
    void OpenRecent(int entry);
    // Opens the client file at `path` as Open does once the file is chosen,
    // asking first about unsaved changes. True when the return holds it.
    bool OpenFile(const QString& path);
    void Close();
    void Save();
    void SaveAs();
    void ImportSingleClient();

Q_SIGNALS:
    void recentFilesChanged();
    void schedulesCaptionChanged(const QString& caption);

private:
    // Asks to save unsaved changes before another file is read; false when
    // the user cancels.
    bool settleUnsavedChanges();

    ClientReturn& m_return;
    Interaction& m_ui;
    std::unique_ptr<ClientFiles> m_files;
};
