/*
 * Implements the review verb. Each FILE is read in a CliSession that keeps its messages, and its
 * last-year return is either found beside it or taken from --last-year. ReturnReview::review then
 * produces the findings as of the --on date, or today when no date is given. Findings are printed
 * as text lines, with a heading before the first finding of the comparison with last year, or as
 * one compact JSON object per line. A file or last-year file that cannot be read gets its own
 * error line in the same format, and the exit status is Failed when any file could not be read or
 * any finding is an error.
 */
#include "CliSession.h"
#include "Command.h"
#include "PrintedText.h"
#include "document/LastYearFile.h"
#include "engine/ReturnReview.h"
#include "model/FileNames.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <optional>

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
                           "without findings gives \"FILE: no findings\". When last year's file of the client\n"
                           "is at hand (a last-year file of the same name beside FILE, or --last-year), the\n"
                           "section \"FILE: Compared with last year (LASTFILE):\" follows, its findings in the\n"
                           "same form. Exit status 1 when any error was found or a file could not be read."));
        parser.addPositionalArgument(QStringLiteral("FILE..."), QStringLiteral("The client files to review."));
        parser.addOption(m_json);
        parser.addOption(m_on);
        parser.addOption(m_lastYear);
    }

    int execute(const QCommandLineParser& parser, const QStringList& arguments) override
    {
        // Today's date is used unless --on gives a valid ISO date. A value that does not parse as
        // one is refused as a usage error.
        QDate on = QDate::currentDate();
        if (parser.isSet(m_on)) {
            on = QDate::fromString(parser.value(m_on), Qt::ISODate);
            if (!on.isValid())
                return wrongCall(QStringLiteral("--on takes a date as YYYY-MM-DD, not '%1'").arg(parser.value(m_on)));
        }
        // --last-year names a single file and would pair that one return with every FILE, so it is
        // refused when more than one FILE is given.
        if (parser.isSet(m_lastYear) && arguments.size() != 1)
            return wrongCall(QStringLiteral("--last-year goes with one FILE"));
        const bool json = parser.isSet(m_json);
        QTextStream out(stdout);
        int status = Succeeded;
        for (const QString& path : arguments) {
            // Messages are kept so that the last one can explain why a file could not be read.
            CliSession session(CliInteraction::Messages::Kept);
            if (!session.read(path)) {
                status = Failed;
                // The last kept message is shown, put on one line. When there is none, a fixed
                // sentence is printed in its place.
                const QString message = session.ui().messages().isEmpty()
                                            ? QStringLiteral("The file could not be read.")
                                            : oneLineMessage(session.ui().messages().last().text);
                out << fileError(path, QStringLiteral("file-not-read"), message, json);
                continue;
            }
            // --last-year takes precedence over the search beside FILE. An empty path means there
            // is no last-year file, and the review runs without a comparison.
            const QString lastYearPath =
                parser.isSet(m_lastYear) ? parser.value(m_lastYear) : LastYearFile::find(path, QString());
            std::optional<ReturnFields> lastYear;
            if (!lastYearPath.isEmpty()) {
                lastYear = LastYearFile::read(lastYearPath);
                // A last-year file that cannot be read fails the run, but the review still goes
                // on, without the comparison.
                if (!lastYear) {
                    status = Failed;
                    const QString message =
                        QStringLiteral("Last year's file %1 could not be read as last year's return.")
                            .arg(FileNames::readable(lastYearPath));
                    out << fileError(path, QStringLiteral("last-year-file-not-read"), message, json);
                }
            }
            const std::vector<ReturnReview::Finding> findings =
                ReturnReview::review(session.fields(), on, lastYear ? &*lastYear : nullptr);
            if (ReturnReview::errorCount(findings) > 0)
                status = Failed;
            // sectionStart points at the first comparison finding, or at end when there is none.
            // The heading is printed just before that finding.
            const auto sectionStart = std::find_if(findings.begin(), findings.end(), [](const auto& f) {
                return f.section == ReturnReview::Section::ComparedWithLastYear;
            });
            // When there are no findings, or the first one already belongs to the comparison, the
            // return itself had none, and the text output says so before any comparison lines.
            // JSON output prints nothing for such a file.
            if (sectionStart == findings.begin() && !json)
                out << PrintedText::escaped(path) << ": no findings\n";
            for (auto f = findings.begin(); f != findings.end(); ++f) {
                if (json) {
                    out << line(jsonOf(path, *f, lastYearPath));
                    continue;
                }
                // The heading names the last-year file the comparison was made with.
                if (f == sectionStart)
                    out << PrintedText::escaped(path + QStringLiteral(": ") + ReturnReview::sectionName(f->section) +
                                                QStringLiteral(" (") + lastYearPath + QStringLiteral("):"))
                        << '\n';
                out << PrintedText::escaped(path + QStringLiteral(": ") + ReturnReview::severityName(f->severity) +
                                            QStringLiteral(": ") + f->place.label + QStringLiteral(": ") + f->sentence)
                    << '\n';
            }
            // When a last-year return was read but produced no comparison findings, a heading
            // ending in "no findings" still shows that the comparison was made.
            if (lastYear && sectionStart == findings.end() && !json)
                out << PrintedText::escaped(path + QStringLiteral(": ") +
                                            ReturnReview::sectionName(ReturnReview::Section::ComparedWithLastYear) +
                                            QStringLiteral(" (") + lastYearPath + QStringLiteral("): no findings"))
                    << '\n';
            // Each file's lines are flushed before the next file is read.
            out.flush();
        }
        return status;
    }

private:
    // The line of a file that could not be read, as text or as JSON.
    static QString fileError(const QString& path, const QString& rule, const QString& message, bool json)
    {
        // The text form escapes the whole line at once, so control characters in the path or the
        // message cannot break the line.
        if (!json)
            return PrintedText::escaped(path + QStringLiteral(": error: file: ") + message) + QLatin1Char('\n');
        // The JSON form uses the same keys as a finding's object, with rule telling which file
        // could not be read and place set to "file".
        return line({{QStringLiteral("file"), FileNames::readable(path)},
                     {QStringLiteral("severity"), QStringLiteral("error")},
                     {QStringLiteral("rule"), rule},
                     {QStringLiteral("place"), QStringLiteral("file")},
                     {QStringLiteral("sentence"), message}});
    }

    static QJsonObject jsonOf(const QString& path, const ReturnReview::Finding& f, const QString& lastYearPath)
    {
        QJsonObject object{{QStringLiteral("file"), FileNames::readable(path)},
                           {QStringLiteral("severity"), ReturnReview::severityName(f.severity)},
                           {QStringLiteral("rule"), ReturnReview::ruleName(f.rule)},
                           {QStringLiteral("place"), f.place.label},
                           {QStringLiteral("screen"), ReturnReview::screenName(f.place.screen)},
                           {QStringLiteral("control"), f.place.control},
                           {QStringLiteral("sentence"), f.sentence}};
        // location is written only when it is positive, and row and column only when the place is
        // a cell.
        if (f.place.location > 0)
            object.insert(QStringLiteral("location"), f.place.location);
        if (f.place.isCell()) {
            object.insert(QStringLiteral("row"), f.place.row);
            object.insert(QStringLiteral("column"), f.place.column);
        }
        // Comparison findings also carry the last-year file they were compared with.
        if (f.section == ReturnReview::Section::ComparedWithLastYear)
            object.insert(QStringLiteral("last-year-file"), FileNames::readable(lastYearPath));
        return object;
    }

    static QString line(const QJsonObject& object)
    {
        // Compact JSON is a single line. jsonText then escapes the control characters
        // QJsonDocument leaves raw, so the line stays one line on a terminal.
        return PrintedText::jsonText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))) +
               QLatin1Char('\n');
    }

    // The options are members so that execute tests the same objects that describe added to the
    // parser.
    const QCommandLineOption m_json{QStringLiteral("json"),
                                    QStringLiteral("One JSON object per finding and line, with the rule's name and "
                                                   "the screen, control and cell of the place.")};
    const QCommandLineOption m_on{QStringLiteral("on"),
                                  QStringLiteral("Review as if the returns were filed on DATE (YYYY-MM-DD); today "
                                                 "when not given."),
                                  QStringLiteral("DATE")};
    const QCommandLineOption m_lastYear{
        QStringLiteral("last-year"),
        QStringLiteral("Compare the return with last year's return of the client in FILE (a last-year file) "
                       "instead of a last-year file of the same name beside it."),
        QStringLiteral("FILE")};
};

} // namespace

// Gives a new ReviewCommand behind the Command interface.
std::unique_ptr<Command> reviewCommand()
{
    return std::make_unique<ReviewCommand>();
}
