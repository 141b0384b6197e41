#include "CliInteraction.h"
#include "PrintedText.h"

#include <QTextStream>

void CliInteraction::tell(const QString& text, const QString& title, Icon icon)
{
    m_messages.append({text, icon});
    if (!m_print)
        return;
    QTextStream err(stderr);
    if (icon == Icon::None)
        err << "warning: ";
    err << PrintedText::escaped(title.trimmed()) << ":\n" << PrintedText::escapedLines(text) << "\n";
}
