/*
 * Holds one return with its settings and file operations for the command line, marked as a batch
 * so opening asks no question.
 */
#include "Session.h"

#include "model/Edition.h"

#include <QTextStream>

Session::Session(CliInteraction::Messages messages)
    : m_ui(messages), m_settings(m_scratch.filePath(Edition::settingsFileName())),
      m_files(m_return, m_ui, m_settings, m_folders)
{
    m_return.setBatchRunning(true);
}

bool Session::read(const QString& path)
{
    return m_files.OpenClientFile(path);
}

bool Session::write(const QString& path)
{
    // The message count is taken before writing, so a failed write that told nothing still gets
    // one line of its own on standard error.
    const qsizetype told = m_ui.messages().size();
    if (m_files.WriteClientFile(path))
        return true;
    if (m_ui.messages().size() == told)
        QTextStream(stderr) << "varno-cli: " << path << " is a prior-year client file; nothing was written\n";
    return false;
}
