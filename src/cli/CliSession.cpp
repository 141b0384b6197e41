/*
 * Runs the program's client-file operations through ClientFiles on one return. The write adds a
 * note on stderr when it fails without telling anything.
 */
#include "CliSession.h"
#include "PrintedText.h"

#include <QTextStream>

CliSession::CliSession(CliInteraction::Messages messages)
    : m_ui(messages), m_files(m_return, m_ui, m_settings, m_folders)
{
    // Set before any read, so every open runs as a batch.
    m_return.setBatchRunning(true);
}

bool CliSession::read(const QString& path)
{
    return m_files.OpenClientFile(path);
}

bool CliSession::write(const QString& path)
{
    const qsizetype told = m_ui.messages().size();
    if (m_files.WriteClientFile(path))
        return true;
    // No new message means the writer refused without telling why; this note names the reason as a
    // prior-year file.
    if (m_ui.messages().size() == told)
        QTextStream(stderr) << "varno-cli: " << PrintedText::escaped(path)
                            << " is a prior-year client file; nothing was written\n";
    return false;
}
