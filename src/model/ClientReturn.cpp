/*
 * Keeps the state of the one open client return and the window title it implies. Each transition
 * sets the path and flags, then calls setTitle. setTitle builds the text with windowTitle and adds
 * the read-only suffix. It emits titleChanged only when the text differs. askToSaveChanges guards
 * the transitions that discard work. MakeNew stops change tracking while it resets the fields, so
 * the reset does not count as a user change.
 */
#include "model/ClientReturn.h"

#include "model/Edition.h"
#include "model/FileNames.h"
#include "model/Interaction.h"

QString windowTitle(TitleState state, const QString& path)
{
    const QString prefix = QStringLiteral("VARNO - ") + Edition::programYearText();
    switch (state) {
    case TitleState::Startup: return Edition::startupCaption();
    case TitleState::New: return prefix + QStringLiteral(" NEW -- NOT SAVED!");
    case TitleState::Empty: return prefix + QStringLiteral(" EMPTY -- NOT SAVED!");
    case TitleState::ChangedNew: return prefix + QStringLiteral(" NEW -- NOT SAVED and HAS CHANGED");
    // A byte of the name that is not UTF-8 is shown as its letter.
    case TitleState::ChangedFile:
        return prefix + QStringLiteral(" using ") + FileNames::readable(path) + QStringLiteral(" (Changed)");
    case TitleState::Unchanged:
        return prefix + QStringLiteral(" using ") + FileNames::readable(path) + QStringLiteral(" (Unchanged)");
    }
    return {};
}

ClientReturn::ClientReturn(QObject* parent) : QObject(parent), m_title(windowTitle(TitleState::Startup)) {}

void ClientReturn::setTitle(TitleState state, const QString& path)
{
    QString title = windowTitle(state, path);
    // Only a return with a file shows the suffix; MakeNew passes no path, so its title never
    // carries it.
    if (m_readOnly && !path.isEmpty())
        title += QStringLiteral(" (Read-Only)");
    // Equal titles emit nothing, so repeated MarkChanged calls signal once.
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(m_title);
}

void ClientReturn::saveBeforeDiscard()
{
    if (m_save)
        m_save();
}

namespace {

Interaction::Question unsavedChangesQuestion(UnsavedChangesMoment moment)
{
    const auto question = [](const char* text, const char* title) {
        return Interaction::Question{QString::fromLatin1(text), QString::fromLatin1(title),
                                     Interaction::Buttons::YesNoCancel, Interaction::Icon::Question,
                                     Interaction::Answer::Cancel};
    };
    switch (moment) {
    case UnsavedChangesMoment::Clearing:
        return question("Tax Forms Changed -- Do you wish to Save before clearing to start again?",
                        "Save Modifications?");
    case UnsavedChangesMoment::OpeningAnother:
        return question("Do you wish to save your work before opening another file?", "Save Your Changes?");
    case UnsavedChangesMoment::Exiting:
        return question("Tax Forms Changed -- Do you wish to Save before exit?", "Exit");
    }
    return {};
}

} // namespace

Interaction::Answer ClientReturn::askToSaveChanges(Interaction& ui, UnsavedChangesMoment moment,
                                                   const std::function<void()>& save)
{
    if (!m_changed)
        return Interaction::Answer::No;
    const Interaction::Answer answer = ui.ask(unsavedChangesQuestion(moment));
    if (answer == Interaction::Answer::Yes) {
        // A given save takes precedence. Without one, the handler from setSaveHandler runs, and
        // with neither nothing is saved. m_changed is left alone here; saved() clears it.
        if (save)
            save();
        else
            saveBeforeDiscard();
    } else if (answer == Interaction::Answer::No && moment != UnsavedChangesMoment::Exiting) {
        // At exit the work stays unsaved until the exit is confirmed: a "no"
        // to the confirmation keeps it marked changed.
        m_changed = false;
    }
    return answer;
}

bool ClientReturn::MakeNew(Interaction& ui)
{
    if (askToSaveChanges(ui, UnsavedChangesMoment::Clearing) == Interaction::Answer::Cancel)
        return false;
    // Off during the reset: anything calling MarkChanged while the screens reload on resetDone is
    // ignored.
    m_trackChanges = false;
    Q_EMIT aboutToReset();
    m_fields.resetToDefaults();
    if (m_loadLetters)
        m_loadLetters(m_fields);
    m_currentLocation = 1;
    m_readOnly = false;
    Q_EMIT resetDone();
    setTitle(TitleState::New);
    m_changed = false;
    m_filePath.clear();
    // Tracking resumes only after Changed and the path are cleared, so the new return starts
    // unchanged with no file.
    m_trackChanges = true;
    return true;
}

bool ClientReturn::Close(Interaction& ui)
{
    // Close emits two titles in turn: New from MakeNew, then Empty.
    if (!MakeNew(ui))
        return false;
    setTitle(TitleState::Empty);
    return true;
}

void ClientReturn::opened(const QString& path, bool mustSaveAs)
{
    m_filePath = path;
    m_mustSaveAs = mustSaveAs;
    m_readOnly = false;
    m_changed = false;
    setTitle(TitleState::Unchanged, path);
}

void ClientReturn::saved(const QString& path)
{
    m_filePath = path;
    m_mustSaveAs = false;
    m_readOnly = false;
    m_changed = false;
    setTitle(TitleState::Unchanged, path);
    Q_EMIT savedTo(path);
}

void ClientReturn::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Without a file the title does not change; the flag is only stored.
    if (!m_filePath.isEmpty())
        setTitle(m_changed ? TitleState::ChangedFile : TitleState::Unchanged, m_filePath);
}

void ClientReturn::MarkChanged()
{
    if (!m_trackChanges)
        return;
    m_changed = true;
    setTitle(m_filePath.isEmpty() ? TitleState::ChangedNew : TitleState::ChangedFile, m_filePath);
}
