/*
 * Builds a folder-browsing open dialog whose single piece of shared state is the listed folder,
 * m_folder, together with an optional typed pattern. showFolder sets m_folder and then refills
 * both the Look-in chain and the list. listFolder shows folders first, then the files that match
 * the current patterns. Each row keeps its full path and a folder flag in item data, so opening a
 * row never has to rebuild the path from the shown name. The Open button, Enter, a double click
 * and typed text all end in activate or openTyped, and a chosen file goes through choose, which
 * accepts the dialog.
 */
#include "gui/widgets/OpenFileDialog.h"

#include "io/LocalFiles.h"
#include "model/FileNames.h"
#include "model/Paths.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Column indices of m_files; both roles are stored on the NameColumn cell of each row.
enum Column { NameColumn, SizeColumn, ModifiedColumn };
constexpr int PathRole = Qt::UserRole;
constexpr int FolderRole = Qt::UserRole + 1;

// Avoids a doubled slash at the root: ("/", "a") gives "/a" and ("/home/u", "a") gives
// "/home/u/a".
QString joined(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// "/home/u" gives "/home". "/home" has its slash at index 0, so it gives "/", and "/" stays "/".
QString parentOf(const QString& folder)
{
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? u"/"_s : folder.left(slash);
}

// The patterns of a "Description (*.D16 *.D15)" filter; a filter without the
// parentheses is its patterns.
QStringList patternsOf(const QString& filter)
{
    // Captures the contents of a final parenthesised group: "Client (*.D16 *.D15)" gives "*.D16
    // *.D15", which splits into two patterns.
    static const QRegularExpression described(u"\\(([^()]*)\\)\\s*$"_s);
    const QRegularExpressionMatch match = described.match(filter);
    const QString patterns = match.hasMatch() ? match.captured(1) : filter;
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Typed text with any wildcard character is treated as a filter to list, not as a name to open.
bool isPattern(const QString& typed)
{
    return typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?')) || typed.contains(QLatin1Char('['));
}

} // namespace

OpenFileDialog::OpenFileDialog(const Interaction::FileRequest& request, QWidget* parent)
    : QDialog(parent), m_lookIn(new QComboBox(this)), m_toParent(new QToolButton(this)), m_files(new QTreeWidget(this)),
      m_name(new QLineEdit(this)), m_types(new QComboBox(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, Qt::Vertical, this)),
      m_defaultSuffix(request.defaultSuffix)
{
    setWindowTitle(request.caption);
    m_lookIn->setObjectName(u"lookIn"_s);
    m_toParent->setObjectName(u"toParent"_s);
    m_files->setObjectName(u"files"_s);
    m_name->setObjectName(u"fileName"_s);
    m_types->setObjectName(u"fileType"_s);

    m_toParent->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_toParent->setToolTip(u"Parent Folder"_s);
    m_toParent->setAutoRaise(true);

    m_files->setHeaderLabels({u"Name"_s, u"Size"_s, u"Date Modified"_s});
    m_files->setRootIsDecorated(false);
    m_files->setUniformRowHeights(true);
    m_files->setAllColumnsShowFocus(true);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    m_files->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_files->header()->setStretchLastSection(false);
    // Lets eventFilter see key presses on the list before the tree handles them.
    m_files->installEventFilter(this);

    // With no filters there is always one type, and its pattern "*" lists every file.
    m_types->addItems(request.filters.isEmpty() ? QStringList{u"All Files (*)"_s} : request.filters);
    // An out-of-range index is ignored and the first type stays selected. Nothing is listed here,
    // because the type signal is connected further down.
    if (request.selectedFilter >= 0 && request.selectedFilter < m_types->count())
        m_types->setCurrentIndex(request.selectedFilter);

    auto* lookInLabel = new QLabel(u"Look &in:"_s, this);
    lookInLabel->setBuddy(m_lookIn);
    auto* nameLabel = new QLabel(u"File &name:"_s, this);
    nameLabel->setBuddy(m_name);
    auto* typeLabel = new QLabel(u"Files of type:"_s, this);
    typeLabel->setBuddy(m_types);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lookInLabel, 0, 0);
    layout->addWidget(m_lookIn, 0, 1);
    layout->addWidget(m_toParent, 0, 2);
    layout->addWidget(m_files, 1, 0, 1, 3);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(m_name, 2, 1);
    layout->addWidget(typeLabel, 3, 0);
    layout->addWidget(m_types, 3, 1);
    layout->addWidget(m_buttons, 2, 2, 2, 1);
    layout->setColumnStretch(1, 1);
    resize(720, 440);

    // activated fires only on a user choice, so fillLookIn's own clear and refill do not re-list.
    // Each item's data is the full folder path.
    connect(m_lookIn, &QComboBox::activated, this,
            [this](int index) { showFolder(m_lookIn->itemData(index).toString()); });
    connect(m_toParent, &QToolButton::clicked, this, &OpenFileDialog::goToParent);
    connect(m_files, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { activate(item); });
    connect(m_files, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { showCurrent(item); });
    // Choosing a type drops any typed pattern, so the type's own patterns are listed again.
    connect(m_types, &QComboBox::currentIndexChanged, this, [this] {
        m_typedPattern.clear();
        listFolder();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &OpenFileDialog::openTyped);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A folder that is gone would leave nothing to list.
    if (!showFolder(request.directory))
        showFolder(Paths::documentsFolder());
    if (!request.proposedName.isEmpty())
        m_name->setText(request.proposedName);
    // The name box starts with the focus, so typing goes straight to a name or pattern.
    m_name->setFocus();
}

void OpenFileDialog::setHelp(std::function<void(QWidget* dialog)> help)
{
    // The lambda owns `help` and passes the dialog, so the help appears over it.
    connect(m_buttons->addButton(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this, help = std::move(help)] { help(this); });
}

// Refuses an empty or unreadable path and leaves m_folder unchanged. A relative path is resolved
// against the process's current folder, and cleanPath drops "." and ".." and a trailing slash.
// With the current folder at /home/u, "docs/../data/" becomes "/home/u/data", which keeps the
// comparisons with "/" and parentOf exact.
bool OpenFileDialog::showFolder(const QString& path)
{
    if (path.isEmpty() || !LocalFiles::isReadableFolder(path))
        return false;
    m_folder = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    fillLookIn();
    listFolder();
    return true;
}

// Lists the folder and every ancestor up to "/", so /home/u/data gives four entries with the
// listed folder first and current. Home is appended only when it is not already in the chain.
void OpenFileDialog::fillLookIn()
{
    m_lookIn->clear();
    for (QString folder = m_folder;; folder = parentOf(folder)) {
        m_lookIn->addItem(style()->standardIcon(QStyle::SP_DirIcon), FileNames::readable(folder), folder);
        if (folder == u"/"_s)
            break;
    }
    const QString home = QDir::homePath();
    if (m_lookIn->findData(home) < 0)
        m_lookIn->addItem(style()->standardIcon(QStyle::SP_DirHomeIcon), home, home);
    // Matches goToParent, which does nothing at the root.
    m_toParent->setEnabled(m_folder != u"/"_s);
}

QStringList OpenFileDialog::patterns() const
{
    // A typed pattern replaces all of the type's patterns rather than being added to them.
    return m_typedPattern.isEmpty() ? patternsOf(m_types->currentText()) : QStringList{m_typedPattern};
}

void OpenFileDialog::listFolder()
{
    m_files->clear();
    const QLocale locale;
    const auto addEntry = [&](const QString& name, bool folder) {
        const QString path = joined(m_folder, name);
        auto* item = new QTreeWidgetItem(m_files);
        item->setText(NameColumn, FileNames::readable(name));
        item->setIcon(NameColumn, style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
        item->setData(NameColumn, PathRole, path);
        item->setData(NameColumn, FolderRole, folder);
        // An entry whose facts cannot be read is still listed, with blank size and date. Folders
        // never show a size.
        if (const std::optional<LocalFiles::Facts> facts = LocalFiles::factsOf(path)) {
            if (!folder)
                item->setText(SizeColumn, locale.formattedDataSize(facts->size, 1, QLocale::DataSizeTraditionalFormat));
            item->setText(ModifiedColumn, locale.toString(facts->modified, QLocale::ShortFormat));
        }
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    };
    for (const QString& name : LocalFiles::list(m_folder, LocalFiles::Entries::FoldersAndLinksToThem))
        addEntry(name, true);
    QStringList files;
    for (const QString& pattern : patterns())
        files += LocalFiles::list(m_folder, LocalFiles::Entries::RegularFiles, pattern);
    // A file matching several patterns, such as "a.D15" under both "*.D15" and "*", would
    // otherwise appear twice. The sort then merges the per-pattern lists by raw name, ignoring
    // case.
    files.removeDuplicates();
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : files)
        addEntry(name, false);
    // Only the size and date columns are fitted; the name column takes the remaining width.
    m_files->resizeColumnToContents(SizeColumn);
    m_files->resizeColumnToContents(ModifiedColumn);
}

void OpenFileDialog::goToParent()
{
    if (m_folder != u"/"_s)
        showFolder(parentOf(m_folder));
}

// A null item (no current row) is ignored. A file ends the dialog through choose, and a folder
// that cannot be read, for example because its permissions changed after listing, gives a warning
// instead.
void OpenFileDialog::activate(const QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(NameColumn, PathRole).toString();
    if (!item->data(NameColumn, FolderRole).toBool()) {
        choose(path);
        return;
    }
    if (!showFolder(path))
        QMessageBox::warning(this, windowTitle(), item->text(NameColumn) + u"\nThis folder cannot be opened."_s);
}

// Only a file copies its shown name into the name box; moving onto a folder or to no row leaves
// the box as it is.
void OpenFileDialog::showCurrent(const QTreeWidgetItem* item)
{
    if (item && !item->data(NameColumn, FolderRole).toBool())
        m_name->setText(item->text(NameColumn));
}

QString OpenFileDialog::typedPath(const QString& typed) const
{
    // The entry shown under the typed name: the one highlighted first, since
    // two names can look alike once their bytes are read as letters.
    const QTreeWidgetItem* current = m_files->currentItem();
    if (current && current->text(NameColumn) == typed)
        return current->data(NameColumn, PathRole).toString();
    // Falls back to the first listed row with that shown name. Folders come first in the list, so
    // a folder wins over a file that looks the same.
    for (int i = 0; i < m_files->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_files->topLevelItem(i);
        if (item->text(NameColumn) == typed)
            return item->data(NameColumn, PathRole).toString();
    }
    // "~" or "~/x" expands against home, so "~/a.D15" gives home + "/a.D15". A form like "~name"
    // falls through and is treated as relative.
    if (typed == u"~"_s || typed.startsWith(u"~/"_s))
        return QDir::cleanPath(QDir::homePath() + typed.mid(1));
    // A relative name joins the listed folder: "sub/x" in /data gives "/data/sub/x".
    return QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : joined(m_folder, typed));
}

// Empty text opens the highlighted row. A pattern is kept and listed while the box still shows it.
// Otherwise the text is resolved to a path and opened.
void OpenFileDialog::openTyped()
{
    const QString typed = m_name->text().trimmed();
    if (typed.isEmpty()) {
        activate(m_files->currentItem());
        return;
    }
    if (isPattern(typed)) {
        m_typedPattern = typed;
        listFolder();
        return;
    }
    QString path = typedPath(typed);
    std::optional<LocalFiles::Facts> facts = LocalFiles::factsOf(path);
    // Retries with the default suffix only when the typed name has none: "client" with suffix
    // "D16" tries "client.D16", but "client.txt" is not retried.
    if (!facts && !m_defaultSuffix.isEmpty() && QFileInfo(typed).suffix().isEmpty()) {
        path += QLatin1Char('.') + m_defaultSuffix;
        facts = LocalFiles::factsOf(path);
    }
    if (!facts) {
        QMessageBox::warning(this, windowTitle(), typed + u"\nFile not found.\nCheck the file name and try again."_s);
        return;
    }
    if (!facts->folder) {
        choose(path);
        return;
    }
    // The name box is cleared after entering a folder, so an old name is not carried into the new
    // listing.
    if (showFolder(path))
        m_name->clear();
    else
        QMessageBox::warning(this, windowTitle(), typed + u"\nThis folder cannot be opened."_s);
}

// m_chosen is set before accept, so chosenPath is ready as soon as the dialog returns.
void OpenFileDialog::choose(const QString& path)
{
    m_chosen = path;
    accept();
}

// Return, Enter and Backspace on the list are consumed, so neither the tree nor the dialog's
// default button acts on them as well. Every other key passes on.
bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_files && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(m_files->currentItem());
            return true;
        }
        if (key == Qt::Key_Backspace) {
            goToParent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
