/*
 * Carries out the File menu's commands on the client return. New, Open, Open Recent, Close and
 * Import first clear or replace the return through the return model, asking about unsaved changes
 * where needed. Loading and saving go to a ClientFiles helper that this object owns. The
 * constructor re-emits the helper's recent-files, schedules-caption and change-watch signals as
 * this object's own, so callers connect only here.
 */
#include "files/FileCommands.h"

#include "files/ClientFiles.h"
#include "model/ClientReturn.h"
#include "model/Interaction.h"

FileCommands::FileCommands(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                           QObject* parent)
    : QObject(parent), m_return(clientReturn), m_ui(ui),
      m_files(std::make_unique<ClientFiles>(clientReturn, ui, settings, folders))
{
    // Changes to the recent-files list are forwarded, so menus that show the list can refresh
    // without reaching into the helper.
    connect(&m_files->recentFiles(), &RecentFiles::changed, this, &FileCommands::recentFilesChanged);
    connect(m_files.get(), &ClientFiles::schedulesCaptionChanged, this, &FileCommands::schedulesCaptionChanged);
    connect(m_files.get(), &ClientFiles::changeWatchRearmed, this, &FileCommands::changeWatchRearmed);
}

FileCommands::~FileCommands() = default;

RecentFiles& FileCommands::recentFiles()
{
    return m_files->recentFiles();
}

void FileCommands::New()
{
    const BusyPointer busy(m_ui);
    m_return.MakeNew(m_ui);
}

// Returns whether the caller may go on. Cancel keeps everything as it is. Yes saves, then clears
// to a new return and passes on that result. Any other answer drops the changes by clearing the
// changed flag and leaves the old return for the caller to replace.
bool FileCommands::settleUnsavedChanges()
{
    if (!m_return.isChanged())
        return true;
    const auto answer =
        m_ui.ask({QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"),
                  QStringLiteral("Save Modifications?"), Interaction::Buttons::YesNoCancel, Interaction::Icon::Question,
                  Interaction::Answer::Cancel});
    switch (answer) {
    case Interaction::Answer::Cancel: return false;
    case Interaction::Answer::Yes: m_return.saveBeforeDiscard(); return m_return.MakeNew(m_ui);
    default: m_return.setChanged(false); return true;
    }
}

void FileCommands::Open()
{
    if (!settleUnsavedChanges())
        return;
    // The unsaved changes are settled before the file dialog opens, so a cancelled dialog can
    // still follow an answer of No or Yes.
    const auto path = m_ui.chooseOpenFile(m_files->dialogs().openRequest());
    if (!path)
        return;
    const BusyPointer busy(m_ui);
    m_files->openChosenFile(*path);
}

void FileCommands::OpenRecent(int entry)
{
    // Entries are numbered from 1 in the menu. value() gives an empty string for an index out of
    // range, so entry 0 or one past the list opens nothing.
    const QString path = recentFiles().entries().value(entry - 1);
    if (path.isEmpty() || !settleUnsavedChanges())
        return;
    m_files->openChosenFile(path);
}

void FileCommands::Close()
{
    // The path and title are cleared only when a new return was actually made, so a refused clear
    // leaves the window naming the old file.
    if (!m_return.MakeNew(m_ui))
        return;
    m_return.setFilePath(QString());
    m_return.setTitle(TitleState::Empty);
}

void FileCommands::Save()
{
    m_files->SaveReturn();
}

void FileCommands::SaveAs()
{
    m_files->SaveReturnAs();
}

void FileCommands::ImportSingleClient()
{
    if (!m_return.MakeNew(m_ui))
        return;
    // Set before the file is chosen, so the new return must be saved under a new name even when
    // the import dialog is then cancelled.
    m_return.setMustSaveAs(true);
    const auto path = m_ui.chooseOpenFile(m_files->dialogs().importRequest());
    if (!path)
        return;
    bool imported = false;
    {
        // The busy scope closes before the return is marked changed, so the pointer is back before
        // anything that reacts to the change runs.
        const BusyPointer busy(m_ui);
        imported = m_files->openChosenFile(*path);
    }
    // A declined or damaged import leaves a new, empty return: nothing to save.
    if (imported)
        m_return.MarkChanged();
}
