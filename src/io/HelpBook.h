#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's help: one HTML file of topics, each starting at a heading
// <h2 id="topic">. The file is looked for in the program folder, then in each
// folder of PATH.
class HelpBook {
public:
    struct Topic {
        QString id;
        QString title;
        QString text; // the topic's words, for the search
    };

    // The topic the file dialogs' Help button opens.
    static QString clientFilesTopic() { return QStringLiteral("client-files"); }

    // The help file: `programFolder` first, then every folder of
    // `pathVariable` in order; names match without regard to letter case.
    // Empty when no folder holds it.
    static QString locate(const QString& programFolder, const QString& pathVariable);

    // Reads the help file; false when it cannot be read.
    bool load(const QString& path);
    // Takes the topics from the HTML text.
    void setHtml(const QString& html);

    const QString& path() const { return m_path; }
    const QString& html() const { return m_html; }
    const QList<Topic>& topics() const { return m_topics; }

    // The ids of the topics that hold every word of `query`, in the book's
    // order; every topic for an empty query.
    QStringList search(const QString& query) const;

private:
    QString m_path;
    QString m_html;
    QList<Topic> m_topics;
};
