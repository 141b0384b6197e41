/*
 * Does the part every verb shares. run builds a parser with its own help option, lets the verb add
 * its description and arguments, and parses. It then prints help, rejects a wrong count of
 * positional arguments, or passes them to execute. A wrong call prints one line on stderr and
 * returns WrongCall.
 */
#include "Command.h"
#include "PrintedText.h"

#include <QCoreApplication>
#include <QTextStream>

Command::Command(QString name, QString syntax, QString summary, int minArguments, int maxArguments)
    : m_name(std::move(name)), m_syntax(std::move(syntax)), m_summary(std::move(summary)), m_minArguments(minArguments),
      m_maxArguments(maxArguments)
{
}

Command::~Command() = default;

int Command::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Help is an option of our own: the parser's exits the process and lists
    // Qt's options.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    parser.addOption(help);
    describe(parser);
    // The parser takes the first element as the program's name, so one is put before the verb's
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("varno-cli")} + arguments))
        return wrongCall(parser.errorText());
    if (parser.isSet(help)) {
        QTextStream(stdout) << helpText(parser);
        return Succeeded;
    }
    const QStringList positional = parser.positionalArguments();
    const qsizetype count = positional.size();
    // For example convert, bounded 2 to 2, called with one file says "expected IN OUT, got 1
    // argument"; called with none it says "missing IN OUT".
    if (count < m_minArguments || (m_maxArguments >= 0 && count > m_maxArguments)) {
        if (count == 0)
            return wrongCall(QStringLiteral("missing %1").arg(m_syntax));
        return wrongCall(QStringLiteral("expected %1, got %2 argument%3")
                             .arg(m_syntax)
                             .arg(count)
                             .arg(count == 1 ? QString() : QStringLiteral("s")));
    }
    return execute(parser, positional);
}

int Command::wrongCall(const QString& message) const
{
    QTextStream(stderr) << "varno-cli " << m_name << ": " << PrintedText::escaped(message) << " (see 'varno-cli "
                        << m_name << " --help')\n";
    return WrongCall;
}

QString Command::helpText(const QCommandLineParser& parser) const
{
    // The parser names the program as it was started; the usage line names
    // the verb too.
    QString text = parser.helpText();
    // Only the parser's first line, its usage line, is replaced; everything from the first line
    // end on is kept.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: varno-cli %1 [options] %2").arg(m_name, m_syntax) + text.mid(end);
}
