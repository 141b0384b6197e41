#pragma once

#include <QString>

// A failure as the system reports it: its error number and description.
struct SystemError {
    int number = 0;
    QString description;

    // The error of that number with the system's description of it.
    static SystemError of(int number);
    // errno as the call that just failed left it; `fallback` when it left
    // none. Callers clear errno before the call.
    static SystemError last(int fallback);
};

// The text of a failure message: the sentence that names what failed, where
// the file is damaged (when known), "Error = " and the number, the
// description, an empty line and what the failure means for the user's data.
QString failureText(const QString& sentence, const QString& where, const SystemError& error,
                    const QString& consequence);

// A message in one line: its first paragraph (the sentence and where the file
// is damaged), with "Error = N" and the system's description as "(description)".
QString oneLineMessage(const QString& text);
