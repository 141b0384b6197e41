/*
 * Keeps the return's preparer and billing letters in step with the letter editor. Each command
 * loads, saves, assigns or clears the current letter's text in the return's values, records the
 * template's folder and file name, and takes a cancel copy that GetCancelVariables can restore.
 * Several commands run inside a ProgramEdit so that the editor does not count the program's own
 * text changes as typing, and they end by emitting currentLetterReplaced so the editor shows the
 * letter again. settleEdits decides, from the user's answers, whether unsaved typing is saved,
 * assigned, discarded or left in place.
 */
#include "document/ClientLetters.h"

#include "document/LetterTemplates.h"
#include "model/ClientReturn.h"
#include "model/Interaction.h"

ClientLetters::ClientLetters(ClientReturn& clientReturn, Interaction& ui, QString programFolder, QObject* parent)
    : QObject(parent), m_return(clientReturn), m_ui(ui), m_programFolder(std::move(programFolder))
{
    // Only one trailing slash is dropped, so later joins with '/' give one separator: "C:/Prog/"
    // becomes "C:/Prog".
    if (m_programFolder.endsWith(QLatin1Char('/')))
        m_programFolder.chop(1);
}

LetterValues& ClientLetters::values(LetterKind kind)
{
    return Letters::values(m_return.fields(), kind);
}

QString ClientLetters::caption() const
{
    return Letters::captionPrefix(m_current) + m_letters[index(m_current)].fileName;
}

QString ClientLetters::LoadLetter(const QString& fileNameWithPath)
{
    // The template's margins go into values(m_current), so callers must set m_current before
    // loading.
    const QString text = LetterTemplates::LoadLetter(fileNameWithPath, values(m_current), m_ui);
    m_editChanged = false;
    return text;
}

void ClientLetters::loadDefault(LetterKind kind)
{
    ProgramEdit programEdit(*this);
    // This is set before the load, because LoadLetter and SetCancelVariables both work on the
    // current letter.
    m_current = kind;
    ClientLetter& l = letter(kind);
    l.directory = m_programFolder;
    l.fileName = Letters::defaultTemplateName(kind);
    values(kind).text = LoadLetter(l.directory + QLatin1Char('/') + l.fileName);
    m_editChanged = false;
    SetCancelVariables();
    Q_EMIT currentLetterReplaced();
}

void ClientLetters::loadDefaults()
{
    // Each call makes its kind current, so the billing letter is left as the current one.
    loadDefault(LetterKind::Preparer);
    loadDefault(LetterKind::Billing);
}

void ClientLetters::attachToReturn()
{
    // The lambda captures this, so the object must outlive the return's use of the loader. The
    // texts are emptied before the optional close command runs and the defaults reload.
    m_return.setLetterTemplateLoader([this](ReturnFields&) {
        values(LetterKind::Preparer).text.clear();
        values(LetterKind::Billing).text.clear();
        if (m_closeEditor)
            m_closeEditor();
        loadDefaults();
    });
}

void ClientLetters::SetCancelVariables()
{
    const ClientLetter& l = letter(m_current);
    // The snapshot follows CancelCopy's member order: text, file name, folder.
    m_cancel = {values(m_current).text, l.fileName, l.directory};
}

void ClientLetters::GetCancelVariables()
{
    // This is cleared first, so the restored text counts as unchanged.
    m_editChanged = false;
    ClientLetter& l = letter(m_current);
    l.directory = m_cancel.directory;
    l.fileName = m_cancel.fileName;
    values(m_current).text = m_cancel.letter;
    Q_EMIT currentLetterReplaced();
}

void ClientLetters::SetVariablesFromCommonDialog(const QString& path)
{
    values(m_current).text = LoadLetter(path);
    // With no slash, lastIndexOf gives -1: the folder is empty and mid(0) keeps the whole path.
    // For "C:/T/a.rtf", slash is 4, so the folder is "C:/T" and the file name is "a.rtf".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    ClientLetter& l = letter(m_current);
    l.directory = slash < 0 ? QString() : path.left(slash);
    l.fileName = path.mid(slash + 1);
    // The copy is taken after the load, so closing without saving returns to this template.
    SetCancelVariables();
    Q_EMIT currentLetterReplaced();
}

bool ClientLetters::saveAsTemplate(const QString& rtf, const QString& proposedName)
{
    ProgramEdit programEdit(*this);
    Interaction::FileRequest request;
    request.caption = QStringLiteral("Save Template As");
    request.filters = {Letters::templateFilter(m_current)};
    request.defaultSuffix = Letters::templateSuffix(m_current);
    request.directory = letter(m_current).directory;
    request.proposedName = proposedName;
    const auto path = m_ui.chooseSaveFile(request);
    // No path means the dialog was dismissed; an empty path is also treated as nothing saved.
    if (!path || path->isEmpty())
        return false;
    if (!LetterTemplates::WriteLetter(*path, values(m_current), rtf, m_ui))
        return false;
    // The saved file is read back, so its folder and name become the letter's and the next save
    // starts there.
    SetVariablesFromCommonDialog(*path);
    return true;
}

void ClientLetters::assign(const QString& rtf)
{
    values(m_current).text = rtf;
    // Updating the cancel text means that closing keeps the assigned letter; the file name and
    // folder stay as they were.
    m_return.MarkChanged();
    m_cancel.letter = rtf;
    m_editChanged = false;
}

ClientLetters::EditsSettled ClientLetters::settleEdits(const QString& rtf, const QString& proposedName,
                                                       EditChoices choices)
{
    // With no typing recorded, nothing is asked.
    if (!m_editChanged)
        return EditsSettled::Unchanged;
    const bool keepForClient = choices == EditChoices::KeepForClient;
    // Only KeepForClient offers Cancel; with SaveOnly the answer is Yes or No.
    const Interaction::Answer save = m_ui.ask(
        {QStringLiteral("Letter has changed, do you want to save it as a Template?"), QStringLiteral("Letter Changed"),
         keepForClient ? Interaction::Buttons::YesNoCancel : Interaction::Buttons::YesNo, Interaction::Icon::Question,
         Interaction::Answer::Yes});
    if (save == Interaction::Answer::Cancel)
        return EditsSettled::Cancelled;
    if (save == Interaction::Answer::Yes && saveAsTemplate(rtf, proposedName))
        return EditsSettled::SavedAsTemplate;
    // A Yes whose save did not happen leaves the edits in place while the client stays. With
    // SaveOnly it falls through to discarding them.
    if (keepForClient && save == Interaction::Answer::Yes)
        return EditsSettled::Cancelled;
    if (keepForClient) {
        const Interaction::Answer keep =
            m_ui.ask({QStringLiteral("Do you want to assign the changed letter to this client?\n\nYes keeps it as this "
                                     "client's letter; No throws the changes away."),
                      QStringLiteral("Letter Changed"), Interaction::Buttons::YesNoCancel, Interaction::Icon::Question,
                      Interaction::Answer::Yes});
        if (keep == Interaction::Answer::Cancel)
            return EditsSettled::Cancelled;
        if (keep == Interaction::Answer::Yes) {
            assign(rtf);
            return EditsSettled::Assigned;
        }
    }
    // Reached after No with SaveOnly, after a failed save with SaveOnly, or after No at the second
    // question. The restore runs as a program edit, so it is not counted as typing.
    ProgramEdit programEdit(*this);
    GetCancelVariables();
    return EditsSettled::Discarded;
}

bool ClientLetters::mayReplaceClientLetter()
{
    // An empty letter has nothing to lose, so no question is asked.
    if (values(m_current).text.isEmpty())
        return true;
    return m_ui.ask({QStringLiteral("This client already has a letter assigned. Do you want to replace it with "
                                    "the template?"),
                     QStringLiteral("Replace Letter"), Interaction::Buttons::YesNo, Interaction::Icon::Question,
                     Interaction::Answer::No}) == Interaction::Answer::Yes;
}

void ClientLetters::clearLetter()
{
    ProgramEdit programEdit(*this);
    ClientLetter& l = letter(m_current);
    // The folder is reset to the program's folder, so the next save starts there.
    l.directory = m_programFolder;
    l.fileName.clear();
    values(m_current).text.clear();
    SetCancelVariables();
    Q_EMIT currentLetterReplaced();
    // This is cleared after the signal, so the letter counts as unchanged even if the editor set
    // the flag while showing it.
    m_editChanged = false;
}
