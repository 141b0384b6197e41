#pragma once

#include "io/HelpBook.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

// The help window: the index of topics and a search box beside the topic
// shown. A search lists the topics holding every word typed and marks the
// first place in the topic.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow(HelpBook book, QWidget* parent = nullptr);

    const HelpBook& book() const { return m_book; }
    // Shows a topic by its id; the first topic for an unknown one.
    void showTopic(const QString& id);
    QString shownTopic() const { return m_shown; }
    void search(const QString& query);
    // The topic titles the index lists now.
    QStringList listedTitles() const;

private:
    void listTopics(const QStringList& ids);

    HelpBook m_book;
    QLineEdit* m_search;
    QLabel* m_found;
    QListWidget* m_index;
    QTextBrowser* m_browser;
    QString m_shown;
};
