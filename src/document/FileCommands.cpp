/*
 * Carries out the File menu's commands on the open return. Opening and saving are handed to a
 * ClientFiles that it owns, and that object's recent-files and schedules-caption signals are
 * passed on. Commands that replace the return settle its unsaved changes first.
 */
#include "document/FileCommands.h"

#include "document/ClientFiles.h"
#include "model/ClientReturn.h"
#include "model/Interaction.h"

FileCommands::FileCommands(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                           QObject* parent)
    : QObject(parent), m_return(clientReturn), m_ui(ui),
      m_files(std::make_unique<ClientFiles>(clientReturn, ui, settings, folders))
{
    connect(&m_files->recentFiles(), &RecentFiles::changed, this, &FileCommands::recentFilesChanged);
    connect(m_files.get(), &ClientFiles::schedulesCaptionChanged, this, &FileCommands::schedulesCaptionChanged);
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

bool FileCommands::settleUnsavedChanges()
{
    // Cancel stops the command; after Yes, MakeNew()'s result decides; any other answer lets it go
    // on.
    switch (m_return.askToSaveChanges(m_ui, UnsavedChangesMoment::Clearing)) {
    case Interaction::Answer::Cancel: return false;
    case Interaction::Answer::Yes: return m_return.MakeNew(m_ui);
    default: return true;
    }
}

void FileCommands::Open()
{
    if (!settleUnsavedChanges())
        return;
    // Changes are settled before the dialog, so a cancelled settlement never shows it.
    const auto path = m_ui.chooseOpenFile(m_files->dialogs().openRequest());
    if (!path)
        return;
    const BusyPointer busy(m_ui);
    m_files->OpenClientFile(*path);
}

void FileCommands::OpenRecent(int entry)
{
    // Entries are numbered from 1; a number outside the list gives an empty path and does nothing.
    const QString path = recentFiles().entries().value(entry - 1);
    if (!path.isEmpty())
        OpenFile(path);
}

bool FileCommands::OpenFile(const QString& path)
{
    if (!settleUnsavedChanges())
        return false;
    const BusyPointer busy(m_ui);
    return m_files->OpenClientFile(path);
}

void FileCommands::Close()
{
    m_return.Close(m_ui);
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
    // Done before the dialog, so cancelling the choice still leaves the new return in this state.
    m_return.requireSaveAs();
    const auto path = m_ui.chooseOpenFile(m_files->dialogs().importRequest());
    if (!path)
        return;
    bool imported = false;
    {
        // The busy pointer lasts only while the file is read, not while the return is marked.
        const BusyPointer busy(m_ui);
        imported = m_files->OpenClientFile(*path);
    }
    // A declined or damaged import leaves a new, empty return: nothing to save.
    if (imported)
        m_return.MarkChanged();
}
