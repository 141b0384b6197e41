#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <memory>

// One verb of varno-cli: its name, how it is called, its own parser with
// --help, and what it does. A verb's file derives from Command and defines
// its factory; the table in Verbs.cpp lists the factories.
class Command {
public:
    // `syntax` names the positional arguments as the usage shows them
    // ("IN OUT", "FILE..."); `minArguments` and `maxArguments` bound their
    // number, -1 meaning no upper bound.
    Command(QString name, QString syntax, QString summary, int minArguments, int maxArguments);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const QString& name() const { return m_name; }
    const QString& summary() const { return m_summary; }

    // Parses the arguments after the verb and runs it. Exit status: 0 when
    // it went through, 1 when it failed, 2 for a wrong call (an unknown
    // option, too few or too many arguments), told in one line on stderr.
    int run(const QStringList& arguments);

    // Exit statuses of every verb.
    static constexpr int Succeeded = 0;
    static constexpr int Failed = 1;
    static constexpr int WrongCall = 2;

protected:
    // Adds the verb's description, positional arguments and options.
    virtual void describe(QCommandLineParser& parser) const = 0;
    // Runs the verb on a call that parsed; `arguments` are the positional ones.
    virtual int execute(const QCommandLineParser& parser, const QStringList& arguments) = 0;

    // Tells a wrong call on stderr with a pointer to the verb's help.
    int wrongCall(const QString& message) const;

private:
    QString helpText(const QCommandLineParser& parser) const;

    QString m_name;
    QString m_syntax;
    QString m_summary;
    int m_minArguments;
    int m_maxArguments;
};

using CommandFactory = std::unique_ptr<Command> (*)();
