#include "gui/widgets/QuoteToApostrophe.h"

#include "engine/TextRules.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

namespace {

// Replaces, in place, every character of the document the entry rules do
// not take as it is; the edit's own cursor moves along.
void fixDocument(QTextDocument* document)
{
    const QString text = document->toPlainText();
    if (enteredText(text) == text)
        return;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QString typed(text[i]);
        const QString accepted = enteredText(typed);
        if (accepted == typed)
            continue;
        cursor.setPosition(static_cast<int>(i));
        cursor.setPosition(static_cast<int>(i + 1), QTextCursor::KeepAnchor);
        cursor.insertText(accepted);
    }
    cursor.endEditBlock();
}

template <typename Edit> void applyToDocument(Edit* edit)
{
    QObject::connect(edit, &Edit::textChanged, edit, [edit] { fixDocument(edit->document()); });
}

// Rewrites a one-line field's text as it is typed or pasted, before the
// field shows it or tells anyone, so that what the field shows and what the
// record receives are the same text. A line break or tab becomes a blank, as
// the field shows it.
class OneLineText : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        QString accepted;
        accepted.reserve(input.size());
        int newPosition = position;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const QString entered = (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
                                        ? QStringLiteral(" ")
                                        : enteredText(QString(c));
            if (entered.isEmpty() && i < position)
                --newPosition;
            accepted += entered;
        }
        input = accepted;
        position = newPosition;
        return Acceptable;
    }
};

} // namespace

void applyQuoteToApostrophe(QLineEdit* edit)
{
    edit->setValidator(new OneLineText(edit));
}

void applyQuoteToApostrophe(QPlainTextEdit* edit)
{
    applyToDocument(edit);
}

void applyQuoteToApostrophe(QTextEdit* edit)
{
    applyToDocument(edit);
}
