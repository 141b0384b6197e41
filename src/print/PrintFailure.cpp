/*
 * Builds the "Print Error" message text and runs a page's drawing, turning a thrown PrintFailure
 * into that message and a false result.
 */
#include "print/PrintFailure.h"

#include "model/Interaction.h"

QString printErrorText(const SystemError& error, const QString& sentence)
{
    // With PrinterErrorNumber the text starts "Error 482", then the description, a blank line and
    // the sentence.
    return QStringLiteral("Error ") + QString::number(error.number) + QLatin1Char('\n') + error.description +
           QStringLiteral("\n\n") + sentence;
}

bool printPage(Interaction& ui, const QString& sentence, const std::function<void()>& draw)
{
    try {
        draw();
        return true;
    } catch (const PrintFailure& failure) {
        ui.tell(printErrorText(failure.error, sentence), QStringLiteral("Print Error"), Interaction::Icon::Critical);
        return false;
    }
}
