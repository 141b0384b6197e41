/*
 * Splits text into the lines a wrapped text box shows by laying out each paragraph with
 * QTextLayout at the given width. GetDisplayLine fetches one of those lines by index.
 */
#include "print/DisplayLines.h"

#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

QStringList displayLines(const QString& text, const QFont& font, double lineWidth)
{
    QStringList lines;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(breaks)) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
            ++count;
        }
        layout.endLayout();
        // When the layout yields no line for a paragraph, an empty entry is added, so the
        // paragraph still counts as one line.
        if (count == 0)
            lines.append(QString());
    }
    return lines;
}

QString GetDisplayLine(const QStringList& lines, int index)
{
    if (index < 0 || index >= lines.size())
        return {};
    return lines[index].left(256);
}
