/*
 * Loads and saves letter templates through TemplateFile and turns its failures into messages for
 * the user. LoadLetter reports whichever step failed, copies the four margins only when the read
 * succeeded, and warns about code pages it cannot read. WriteLetter shows one message when
 * TemplateFile::write returns false.
 */
#include "document/LetterTemplates.h"

#include "io/RtfReader.h"
#include "io/TemplateFile.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"

namespace {

using Step = TemplateFile::Step;

// For each step: the words after the error number, an explanation, a closing remark and the
// message title.
struct FailureText {
    const char* phrase;
    const char* middle;
    const char* closing;
    const char* title;
};

FailureText failureText(Step step)
{
    switch (step) {
    case Step::NoHandle:
        return {" occurred preparing to open file ",
                "This error occurred while preparing to open the file containing the form letter. Possibly not "
                "enough files specified in the CONFIG.SYS \"Files=\" entry.",
                "As a result of this error, no form letter was loaded.",
                "No Free File Numbers Available in the System"};
    case Step::Open:
        return {" occurred opening file ", "This error occurred while opening the file containing the form letter.",
                "As a result of this error, no form letter could be loaded.", "Open Failure"};
    case Step::Read:
        return {" occurred reading file ", "This error occurred while reading the form letter from disk.",
                "As a result of this error, the form letter could not be loaded.", "Read Failure"};
    case Step::Close:
        return {" occurred closing file ", "This error occurred while closing the file containing the form letter.",
                "The form letter WAS successfully loaded, though, so this is definitely a strange error.",
                "Close Failure (Warning)"};
    }
    // Reached only for a Step value outside the switch.
    return {};
}

void report(Interaction& ui, Step step, const QString& path, const SystemError& error)
{
    const FailureText t = failureText(step);
    // This gives "Error <number> occurred opening file <path>", then the system's description, a
    // blank line, the explanation, another blank line and the closing remark; error 5 on Open
    // begins "Error 5 occurred opening file ".
    const QString text = QStringLiteral("Error ") + QString::number(error.number) + QString::fromUtf8(t.phrase) + path +
                         QLatin1Char('\n') + error.description + QStringLiteral("\n\n") + QString::fromUtf8(t.middle) +
                         QStringLiteral("\n\n") + QString::fromUtf8(t.closing);
    // Every step uses the Critical icon, the close step included, although its title calls it a
    // warning.
    ui.tell(text, QString::fromUtf8(t.title), Interaction::Icon::Critical);
}

// Tells once when some of the letter's text is in a code page no table here
// reads: it shows as Windows-1252 would show its bytes.
void tellUnreadableCodePages(Interaction& ui, const QString& path, const QString& rtf)
{
    // An empty list means every code page in the text could be read, and nothing is shown.
    const QList<int> codePages = unreadableCodePages(rtf);
    if (codePages.isEmpty())
        return;
    QStringList numbers;
    for (const int codePage : codePages)
        numbers << QString::number(codePage);
    // The singular wording is used for one code page, and a comma-separated list for more than
    // one.
    const QString which = codePages.size() == 1
                              ? QStringLiteral("code page %1").arg(numbers.front())
                              : QStringLiteral("code pages %1").arg(numbers.join(QStringLiteral(", ")));
    ui.tell(QStringLiteral("The form letter %1 holds text in %2, which this program cannot read: that text is "
                           "shown as if it were written in Windows-1252. Check it, and type it again where it is "
                           "wrong, before printing the letter.")
                .arg(path, which),
            QStringLiteral("Form Letter"), Interaction::Icon::Exclamation);
}

} // namespace

namespace LetterTemplates {

QString LoadLetter(const QString& fileNameWithPath, LetterValues& letter, Interaction& ui)
{
    const TemplateFile::TemplateRead read = TemplateFile::read(fileNameWithPath);
    // The failure is reported before success is checked, so a close failure is shown and the
    // template is still used.
    if (read.failure)
        report(ui, read.failure->step, fileNameWithPath, read.failure->error);
    // After any other failure, `letter` keeps its margins.
    if (!read.isRead())
        return {};
    // The margins are stored in the order left, right, top, bottom.
    letter.leftMargin = read.margins[0];
    letter.rightMargin = read.margins[1];
    letter.topMargin = read.margins[2];
    letter.bottomMargin = read.margins[3];
    // The warning comes after the margins are set, and the text is returned all the same.
    tellUnreadableCodePages(ui, fileNameWithPath, read.text);
    return read.text;
}

bool WriteLetter(const QString& fileNameWithPath, const LetterValues& letter, const QString& rtf, Interaction& ui)
{
    if (TemplateFile::write(fileNameWithPath, letter, rtf))
        return true;
    // The whole message is the text, shown with an empty title.
    ui.tell(QStringLiteral("Error Saving Letter"), QString(), Interaction::Icon::Critical);
    return false;
}

} // namespace LetterTemplates
