/*
 * Records each message and, when printing is on, writes it to standard error. With no file set it
 * prints the title and the lines; with a file set it prints a header line with the file and place,
 * then each non-blank message line after the file's name.
 */
#include "CliInteraction.h"
#include "PrintedText.h"

#include <QTextStream>

void CliInteraction::tellAbout(const QString& place, const QString& text, const QString& title, Icon icon)
{
    // Kept even when nothing is printed, so a verb such as check can report the messages itself.
    m_messages.append({text, icon});
    if (!m_print)
        return;
    QTextStream err(stderr);
    // With no file set, the place is not printed.
    if (m_file.isEmpty()) {
        if (icon == Icon::None)
            err << "warning: ";
        err << PrintedText::escaped(title.trimmed()) << ":\n" << PrintedText::escapedLines(text) << "\n";
        return;
    }
    // "FILE: warning: PLACE: TITLE:", then the message's lines, each after
    // the file; its blank lines are left out.
    const QString file = PrintedText::escaped(m_file) + QStringLiteral(": ");
    err << file;
    if (icon == Icon::None)
        err << "warning: ";
    if (!place.isEmpty())
        err << PrintedText::escaped(place) << ": ";
    err << PrintedText::escaped(title.trimmed()) << ":\n";
    for (const QString& line : PrintedText::escapedLines(text).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            err << file << line << "\n";
}
