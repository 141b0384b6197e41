/*
 * Shows a help book as one HTML page in a text browser, with an index of topic titles and a search
 * box beside it. The index and the page stay in step through showTopic: picking an index entry or
 * an in-book link scrolls the page to that topic's anchor, and showTopic selects the matching
 * entry with the list's signals blocked, so the two never call each other in a loop. Typing in the
 * box runs search, which refills the index with the matching topics, shows the first one and marks
 * the first word there. The index rows carry each topic's id in Qt::UserRole; that id also names
 * the topic's anchor in the page.
 */
#include "gui/screens/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(HelpBook book, QWidget* parent)
    : QWidget(parent, Qt::Window), m_book(std::move(book)), m_search(new QLineEdit), m_found(new QLabel),
      m_index(new QListWidget), m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Varno Help"));

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"));
    searchLabel->setBuddy(m_search);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("words to find"));
    m_found->setObjectName(QStringLiteral("lblFound"));
    auto* indexLabel = new QLabel(QStringLiteral("&Index:"));
    indexLabel->setBuddy(m_index);
    m_index->setObjectName(QStringLiteral("lstTopics"));
    // A long title wraps whole rather than losing its end.
    m_index->setWordWrap(true);
    m_index->setTextElideMode(Qt::ElideNone);
    sideLayout->addWidget(searchLabel);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_found);
    sideLayout->addWidget(indexLabel);
    sideLayout->addWidget(m_index, 1);

    m_browser->setObjectName(QStringLiteral("brwTopic"));
    m_browser->setOpenExternalLinks(true);
    // Relative paths in the page, such as images, are looked up in the folder that holds the
    // book's file.
    m_browser->setSearchPaths({QFileInfo(m_book.path()).absolutePath()});
    m_browser->setHtml(m_book.html());

    auto* splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    // Only the browser grows when the window is resized; the index column keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({210, 590});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(820, 600);

    // The search for an empty query fills the index when the window opens, before any signal is
    // connected.
    listTopics(m_book.search({}));
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::search);
    connect(m_index, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showTopic(item->data(Qt::UserRole).toString());
    });
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only a link inside the book, one with no scheme and a fragment such as "#topic", is
        // followed as a topic, so the index selection moves with it. Links with a scheme are left
        // to the browser, which opens them outside.
        if (url.scheme().isEmpty() && !url.fragment().isEmpty())
            showTopic(url.fragment());
    });
}

void HelpWindow::listTopics(const QStringList& ids)
{
    // Blocked so that clearing and refilling the list does not emit currentItemChanged and jump
    // the page to whatever row becomes current.
    const QSignalBlocker quiet(m_index);
    m_index->clear();
    // Goes through the book's topics rather than through ids, so the index keeps the book's order
    // whatever order the search returned, and an id listed twice still gives one row.
    for (const HelpBook::Topic& topic : m_book.topics()) {
        if (!ids.contains(topic.id))
            continue;
        auto* item = new QListWidgetItem(topic.title, m_index);
        item->setData(Qt::UserRole, topic.id);
    }
}

QStringList HelpWindow::listedTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_index->count(); ++i)
        titles.append(m_index->item(i)->text());
    return titles;
}

void HelpWindow::showTopic(const QString& id)
{
    const auto& topics = m_book.topics();
    // An id the book does not hold falls back to the first topic. With no topics at all the id is
    // kept as given, and scrolling to it simply finds no anchor.
    const bool known = std::any_of(topics.begin(), topics.end(), [&id](const auto& t) { return t.id == id; });
    m_shown = known || topics.isEmpty() ? id : topics.constFirst().id;
    m_browser->scrollToAnchor(m_shown);
    for (int i = 0; i < m_index->count(); ++i) {
        if (m_index->item(i)->data(Qt::UserRole).toString() == m_shown) {
            // Blocked so that selecting the row does not emit currentItemChanged and run showTopic
            // again.
            const QSignalBlocker quiet(m_index);
            m_index->setCurrentRow(i);
        }
    }
}

void HelpWindow::search(const QString& query)
{
    // Keeps the box showing the query when search is called from code rather than by typing.
    if (m_search->text() != query)
        m_search->setText(query);
    const QStringList ids = m_book.search(query);
    listTopics(ids);
    const QString words = query.simplified();
    if (words.isEmpty()) {
        m_found->clear();
        return;
    }
    if (ids.isEmpty()) {
        m_found->setText(QStringLiteral("No topic holds \"%1\".").arg(words));
        return;
    }
    m_found->setText(ids.size() == 1 ? QStringLiteral("1 topic found.")
                                     : QStringLiteral("%1 topics found.").arg(ids.size()));
    // Only when something was found: the page moves to the first matching topic in the order the
    // search returned it.
    showTopic(ids.constFirst());
    // Marks the first place of the first word after the topic's heading.
    const QString first = words.section(QLatin1Char(' '), 0, 0);
    QTextCursor at = m_browser->textCursor();
    // The cursor is placed at the first character visible at the top of the view. Because
    // showTopic has just scrolled the topic's heading to the top, find searches forward from the
    // heading and skips any earlier use of the word. The selection is cleared first so that the
    // old highlight does not stay behind.
    at.clearSelection();
    m_browser->setTextCursor(at);
    const int top = m_browser->cursorForPosition(QPoint(0, 0)).position();
    at.setPosition(top);
    m_browser->setTextCursor(at);
    m_browser->find(first);
}
