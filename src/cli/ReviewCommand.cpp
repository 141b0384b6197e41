#include "CliSession.h"
#include "Command.h"
#include "PrintedText.h"
#include "engine/ReturnReview.h"
#include "model/FileNames.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

class ReviewCommand : public Command {
public:
    ReviewCommand()
        : Command(QStringLiteral("review"), QStringLiteral("FILE..."),
                  QStringLiteral("review client files before filing and list every finding"), 1, -1)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Reads each client file as the program does and reviews the return as Return >\n"
                           "Review... does: one line per finding, \"FILE: severity: place: sentence\", the\n"
                           "severity being error (the tax office will reject or mis-assess the return),\n"
                           "warning (probably wrong) or reminder (something to attach or do). A return\n"
                           "without findings gives \"FILE: no findings\". Exit status 1 when any error was\n"
                           "found or a file could not be read."));
        parser.addPositionalArgument(QStringLiteral("FILE..."), QStringLiteral("The client files to review."));
        parser.addOption(m_json);
        parser.addOption(m_on);
    }

    int execute(const QCommandLineParser& parser, const QStringList& arguments) override
    {
        QDate on = QDate::currentDate();
        if (parser.isSet(m_on)) {
            on = QDate::fromString(parser.value(m_on), Qt::ISODate);
            if (!on.isValid())
                return wrongCall(QStringLiteral("--on takes a date as YYYY-MM-DD, not '%1'").arg(parser.value(m_on)));
        }
        const bool json = parser.isSet(m_json);
        QTextStream out(stdout);
        int status = Succeeded;
        for (const QString& path : arguments) {
            CliSession session(CliInteraction::Messages::Kept);
            if (!session.read(path)) {
                status = Failed;
                const QString message = session.ui().messages().isEmpty()
                                            ? QStringLiteral("The file could not be read.")
                                            : oneLineMessage(session.ui().messages().last().text);
                if (json)
                    out << line({{QStringLiteral("file"), FileNames::readable(path)},
                                 {QStringLiteral("severity"), QStringLiteral("error")},
                                 {QStringLiteral("rule"), QStringLiteral("file-not-read")},
                                 {QStringLiteral("place"), QStringLiteral("file")},
                                 {QStringLiteral("sentence"), message}});
                else
                    out << PrintedText::escaped(path + QStringLiteral(": error: file: ") + message) << '\n';
                continue;
            }
            const std::vector<ReturnReview::Finding> findings = ReturnReview::review(session.fields(), on);
            if (ReturnReview::errorCount(findings) > 0)
                status = Failed;
            if (findings.empty() && !json)
                out << PrintedText::escaped(path) << ": no findings\n";
            for (const ReturnReview::Finding& f : findings) {
                const QString severity = ReturnReview::severityName(f.severity);
                if (!json) {
                    out << PrintedText::escaped(path + QStringLiteral(": ") + severity + QStringLiteral(": ") +
                                                f.place.label + QStringLiteral(": ") + f.sentence)
                        << '\n';
                    continue;
                }
                QJsonObject object{{QStringLiteral("file"), FileNames::readable(path)},
                                   {QStringLiteral("severity"), severity},
                                   {QStringLiteral("rule"), ReturnReview::ruleName(f.rule)},
                                   {QStringLiteral("place"), f.place.label},
                                   {QStringLiteral("screen"), ReturnReview::screenName(f.place.screen)},
                                   {QStringLiteral("control"), f.place.control},
                                   {QStringLiteral("sentence"), f.sentence}};
                if (f.place.location > 0)
                    object.insert(QStringLiteral("location"), f.place.location);
                if (f.place.isCell()) {
                    object.insert(QStringLiteral("row"), f.place.row);
                    object.insert(QStringLiteral("column"), f.place.column);
                }
                out << line(object);
            }
            out.flush();
        }
        return status;
    }

private:
    static QString line(const QJsonObject& object)
    {
        return PrintedText::jsonText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))) +
               QLatin1Char('\n');
    }

    const QCommandLineOption m_json{QStringLiteral("json"),
                                    QStringLiteral("One JSON object per finding and line, with the rule's name and "
                                                   "the screen, control and cell of the place.")};
    const QCommandLineOption m_on{QStringLiteral("on"),
                                  QStringLiteral("Review as if the returns were filed on DATE (YYYY-MM-DD); today "
                                                 "when not given."),
                                  QStringLiteral("DATE")};
};

} // namespace

std::unique_ptr<Command> reviewCommand()
{
    return std::make_unique<ReviewCommand>();
}
