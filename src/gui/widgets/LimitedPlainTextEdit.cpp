/*
 * Limits a plain-text edit by stored length, in which each line break counts as two characters (CR
 * LF). room() is the limit minus what stays once the selection is replaced. Typed characters and
 * pastes are checked against room(). storedText() and setStoredText() convert between the shown
 * line feeds and the stored CR LF.
 */
#include "gui/widgets/LimitedPlainTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>

namespace {

const QString StoredLineBreak = QStringLiteral("\r\n");

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

// The stored length of a shown text: a line break is stored as CR LF.
int storedLength(const QString& shown)
{
    int length = 0;
    for (const QChar c : shown)
        length += isLineBreak(c) ? 2 : 1;
    return length;
}

QString withLineFeeds(QString text)
{
    // CR LF is replaced first, so one stored break becomes a single line feed rather than two.
    text.replace(StoredLineBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The longest start of the text whose stored length fits into room.
QString fittingStart(const QString& text, int room)
{
    int used = 0;
    qsizetype end = 0;
    for (; end < text.size(); ++end) {
        used += isLineBreak(text[end]) ? 2 : 1;
        if (used > room)
            break;
    }
    return text.left(end);
}

} // namespace

LimitedPlainTextEdit::LimitedPlainTextEdit(int limit, QWidget* parent) : QPlainTextEdit(parent), m_limit(limit) {}

QString LimitedPlainTextEdit::storedText() const
{
    return toPlainText().replace(QLatin1Char('\n'), StoredLineBreak);
}

void LimitedPlainTextEdit::setStoredText(const QString& text)
{
    setPlainText(withLineFeeds(text));
}

int LimitedPlainTextEdit::room() const
{
    // Typing replaces the selection, so selected text does not count: a limit of 10, 8 characters
    // stored and 3 selected leave a room of 5.
    const int kept = storedLength(toPlainText()) - storedLength(textCursor().selectedText());
    return m_limit - kept;
}

void LimitedPlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool typesCharacter = typed.size() == 1 && (typed[0].isPrint() || isLineBreak(typed[0]));
    // Keys without one printable or line-break character, such as the arrows and Backspace, always
    // pass. Enter is refused when the room is below 2.
    if (typesCharacter && storedLength(typed) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    // A paste that is too long is cut rather than refused: with a room of 3, "ab\ncd" inserts
    // "ab", because the break would bring the count to 4.
    const QString fitting = fittingStart(withLineFeeds(source->text()), room());
    if (!fitting.isEmpty())
        insertPlainText(fitting);
}
