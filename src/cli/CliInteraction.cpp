#include "CliInteraction.h"

#include <QTextStream>

void CliInteraction::tell(const QString& text, const QString& title, Icon)
{
    m_told = true;
    QTextStream err(stderr);
    err << title.trimmed() << ":\n" << text << "\n";
}
