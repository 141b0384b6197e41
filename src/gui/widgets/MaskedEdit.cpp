#include "gui/widgets/MaskedEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The mask for the line edit: every '#' an optional digit, every other
// character a literal, '_' where nothing is typed.
QString inputMaskOf(Mask mask)
{
    QString inputMask;
    for (const QChar c : Masks::pattern(mask)) {
        if (c == QLatin1Char('#'))
            inputMask += QLatin1Char('0');
        else
            inputMask += QLatin1Char('\\') + c;
    }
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
    keepCursorInPlace();
}

void MaskedEdit::clearValue()
{
    setText(QString());
    keepCursorInPlace();
}

int MaskedEdit::firstUnfilledPlace() const
{
    const QString pattern = Masks::pattern(m_mask);
    const QString shown = displayText();
    for (int i = 0; i < pattern.size() && i < shown.size(); ++i) {
        if (pattern[i] == QLatin1Char('#') && shown[i] == Masks::Prompt)
            return i;
    }
    return -1;
}

bool MaskedEdit::cursorAfterTypedText() const
{
    const QString pattern = Masks::pattern(m_mask);
    const QString shown = displayText();
    for (int i = cursorPosition(); i < pattern.size() && i < shown.size(); ++i) {
        if (pattern[i] == QLatin1Char('#') && shown[i] != Masks::Prompt)
            return false;
    }
    return true;
}

void MaskedEdit::keepCursorInPlace()
{
    const int unfilled = firstUnfilledPlace();
    if (unfilled >= 0 && cursorAfterTypedText() && cursorPosition() != unfilled)
        setCursorPosition(unfilled);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool typesCharacter = text.size() == 1 && text[0].isPrint();
    if (typesCharacter && !(text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')))
        return;
    // A cursor left past the mask's last place (by a program's setText)
    // would throw the digit away.
    if (typesCharacter && !hasSelectedText() && cursorPosition() > Masks::pattern(m_mask).lastIndexOf(QLatin1Char('#')))
        keepCursorInPlace();
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason: break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // Back from a message box or a menu: the cursor stays where it was
        // unless it stands after the typed digits.
        keepCursorInPlace();
        break;
    default:
        if (const int unfilled = firstUnfilledPlace(); unfilled >= 0)
            setCursorPosition(unfilled);
        break;
    }
}

void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // A click past the typed digits puts the cursor at the first unfilled
    // place; a click among them leaves it where the user clicked.
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier))
        keepCursorInPlace();
}

void MaskedEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        selectAll();
}
