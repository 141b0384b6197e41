/*
 * Runs every change to a text field through enteredText. A line edit's whole text is replaced and
 * its cursor moved back by the number of characters removed. A document is patched character by
 * character inside the user's own undo step.
 */
#include "entry/views/QuoteToApostrophe.h"

#include "entry/TextRules.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Replaces, in place, every character of the document the entry rules do
// not take as it is; the edit's own cursor moves along.
void fixDocument(QTextDocument* document)
{
    const QString text = document->toPlainText();
    if (enteredText(text) == text)
        return;
    QTextCursor cursor(document);
    // Joins the user's edit block, so a single undo reverts both the typed text and the
    // replacement.
    cursor.joinPreviousEditBlock();
    // Walks from the end, so a replacement of a different length does not shift the indices still
    // to be visited. The textChanged signal this raises runs fixDocument again, and the early
    // return above ends that second pass.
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

} // namespace

void applyQuoteToApostrophe(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString accepted = enteredText(text);
        if (accepted == text)
            return;
        // After typing, the cursor sits past the typed character. For example, typing a refused
        // character into a 9-character text leaves the cursor at 6 and the text at 10 characters;
        // the accepted text is 9 characters, so the cursor goes back to 5.
        const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - accepted.size());
        // setText does not emit textEdited, so this handler does not run again on its own change.
        edit->setText(accepted);
        edit->setCursorPosition(cursor);
    });
}

void applyQuoteToApostrophe(QPlainTextEdit* edit)
{
    applyToDocument(edit);
}

void applyQuoteToApostrophe(QTextEdit* edit)
{
    applyToDocument(edit);
}
