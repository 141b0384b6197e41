#include "model/ClientReturn.h"

#include "model/Edition.h"
#include "model/Interaction.h"

QString windowTitle(TitleState state, const QString& path)
{
    const QString prefix = QStringLiteral("VARNO - ") + Edition::programYearText();
    switch (state) {
    case TitleState::Startup: return Edition::startupCaption();
    case TitleState::New: return prefix + QStringLiteral(" NEW -- NOT SAVED!");
    case TitleState::Empty: return prefix + QStringLiteral(" EMPTY -- NOT SAVED!");
    case TitleState::ChangedNew: return prefix + QStringLiteral(" NEW -- NOT SAVED and HAS CHANGED");
    case TitleState::ChangedFile: return prefix + QStringLiteral(" using ") + path + QStringLiteral(" (Changed)");
    case TitleState::Unchanged: return prefix + QStringLiteral(" using ") + path + QStringLiteral(" (Unchanged)");
    }
    return {};
}

ClientReturn::ClientReturn(QObject* parent) : QObject(parent), m_title(windowTitle(TitleState::Startup)) {}

void ClientReturn::setTitle(TitleState state, const QString& path)
{
    const QString title = windowTitle(state, path);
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

bool ClientReturn::MakeNew(Interaction& ui)
{
    if (m_changed) {
        const auto answer =
            ui.ask({QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"),
                    QStringLiteral("Save Modifications?"), Interaction::Buttons::YesNoCancel,
                    Interaction::Icon::Question, Interaction::Answer::Cancel});
        if (answer == Interaction::Answer::Cancel)
            return false;
        if (answer == Interaction::Answer::Yes)
            saveBeforeDiscard();
        else
            m_changed = false;
    }
    m_trackChanges = false;
    Q_EMIT aboutToReset();
    m_fields.resetToDefaults();
    if (m_loadLetters)
        m_loadLetters(m_fields);
    m_currentLocation = 1;
    Q_EMIT resetDone();
    setTitle(TitleState::New);
    m_changed = false;
    m_filePath.clear();
    m_trackChanges = true;
    return true;
}

void ClientReturn::MarkChanged()
{
    if (!m_trackChanges)
        return;
    m_changed = true;
    setTitle(m_filePath.isEmpty() ? TitleState::ChangedNew : TitleState::ChangedFile, m_filePath);
}
