/*
 * Finds the help file by searching folders in order, reads it as UTF-8 HTML and splits it into
 * topics at each <h2 id="..."> heading, keeping each topic's plain text so search can match words
 * against it. setHtml replaces every topic each time it is called.
 */
#include "io/HelpBook.h"

#include "model/Edition.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

QString HelpBook::locate(const QString& programFolder, const QString& pathVariable)
{
    QStringList folders{programFolder};
    // SkipEmptyParts drops empty entries, so "a::b" gives a and b; programFolder itself may still
    // be empty, hence the check below.
    folders += pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        QDir dir(folder);
        const QStringList found =
            dir.entryList({Edition::helpFileName()}, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
        if (!found.isEmpty())
            return dir.filePath(found.constFirst());
    }
    return {};
}

bool HelpBook::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_path = path;
    setHtml(QString::fromUtf8(file.readAll()));
    return true;
}

void HelpBook::setHtml(const QString& html)
{
    m_html = html;
    m_topics.clear();
    static const QRegularExpression heading(QStringLiteral("<h2 id=\"([^\"]+)\">(.*?)</h2>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<QRegularExpressionMatch> headings;
    for (auto it = heading.globalMatch(html); it.hasNext();)
        headings.append(it.next());
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const QRegularExpressionMatch& m = headings[i];
        // A topic's body runs from its heading to the next heading or the end; headings at 10 and
        // 500 give the first body html.mid(10, 490). Text before the first heading belongs to no
        // topic.
        const qsizetype end = i + 1 < headings.size() ? headings[i + 1].capturedStart() : html.size();
        const QString body = html.mid(m.capturedStart(), end - m.capturedStart());
        m_topics.append({m.captured(1), QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified(),
                         QTextDocumentFragment::fromHtml(body).toPlainText().simplified()});
    }
}

QStringList HelpBook::search(const QString& query) const
{
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList ids;
    for (const Topic& topic : m_topics) {
        // Each word is a case-insensitive substring test, so "dep" matches "depreciation".
        const bool all = std::all_of(words.begin(), words.end(), [&topic](const QString& word) {
            return topic.text.contains(word, Qt::CaseInsensitive);
        });
        if (all)
            ids.append(topic.id);
    }
    return ids;
}
