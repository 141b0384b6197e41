#include "document/ClientLetters.h"

#include "document/LetterTemplates.h"
#include "model/ClientReturn.h"

ClientLetters::ClientLetters(ClientReturn& clientReturn, Interaction& ui, QString programFolder, QObject* parent)
    : QObject(parent), m_return(clientReturn), m_ui(ui), m_programFolder(std::move(programFolder))
{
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
    const QString text = LetterTemplates::LoadLetter(fileNameWithPath, values(m_current), m_ui);
    m_editChanged = false;
    return text;
}

void ClientLetters::loadDefault(LetterKind kind)
{
    ProgramEdit programEdit(*this);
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
    loadDefault(LetterKind::Preparer);
    loadDefault(LetterKind::Billing);
}

void ClientLetters::attachToReturn()
{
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
    m_cancel = {values(m_current).text, l.fileName, l.directory};
}

void ClientLetters::GetCancelVariables()
{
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
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    ClientLetter& l = letter(m_current);
    l.directory = slash < 0 ? QString() : path.left(slash);
    l.fileName = path.mid(slash + 1);
    SetCancelVariables();
    Q_EMIT currentLetterReplaced();
}
