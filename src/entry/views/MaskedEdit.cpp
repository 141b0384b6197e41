/*
 * Turns a Masks pattern into a QLineEdit input mask and wraps the line edit's text signals as
 * value signals. Typed printable characters other than digits are dropped before the mask sees
 * them.
 */
#include "entry/views/MaskedEdit.h"

#include <QKeyEvent>

namespace {

// The mask for the line edit: every '#' an optional digit, every other
// character a literal, '_' where nothing is typed.
QString inputMaskOf(Mask mask)
{
    QString inputMask;
    for (const QChar c : Masks::pattern(mask)) {
        // For example the pattern "##/##" becomes "00\/00", followed by ';' and the prompt
        // character. Every literal is escaped so that no mask meta-character acts on it.
        if (c == QLatin1Char('#'))
            inputMask += QLatin1Char('0');
        else
            inputMask += QLatin1Char('\\') + c;
    }
    // The character after ';' is what QLineEdit shows in places not yet typed.
    return inputMask + QLatin1Char(';') + Masks::Prompt;
}

} // namespace

MaskedEdit::MaskedEdit(Mask mask, QWidget* parent) : QLineEdit(parent), m_mask(mask)
{
    setInputMask(inputMaskOf(mask));
    connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT valueChanged(value()); });
    connect(this, &QLineEdit::textEdited, this, [this] { Q_EMIT valueEdited(value()); });
}

void MaskedEdit::setValue(const QString& text)
{
    setText(Masks::fits(m_mask, text) ? text : QString());
}

void MaskedEdit::clearValue()
{
    setText(QString());
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool typesCharacter = text.size() == 1 && text[0].isPrint();
    // Digits pass on, and so do keys with no text or non-printing text, such as Backspace, Delete
    // and the arrow keys. Pasted text does not come through here; the input mask alone governs it.
    if (typesCharacter && !(text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')))
        return;
    QLineEdit::keyPressEvent(event);
}
