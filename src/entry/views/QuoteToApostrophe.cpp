#include "entry/views/QuoteToApostrophe.h"

#include "entry/TextRules.h"

#include <QLineEdit>

void applyQuoteToApostrophe(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString accepted = enteredText(text);
        if (accepted == text)
            return;
        const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - accepted.size());
        edit->setText(accepted);
        edit->setCursorPosition(cursor);
    });
}
