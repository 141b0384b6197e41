#include "gui/widgets/FolderBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The model names folders without the final "/", but for the root.
QString bare(const QString& folder)
{
    return folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

// The plain folder and file icons, without asking the type database about
// each file the model reads: the tree shows only folders, and the type of
// each file of a full folder cost more than the batch's own work.
class PlainIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

// The folder model whose expand arrows tell the truth: a folder shows one
// only when it holds a subfolder. The file system model offers one on every
// folder it has not read yet.
class FolderModel : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;
    bool hasChildren(const QModelIndex& parent) const override
    {
        if (!parent.isValid() || !QFileSystemModel::hasChildren(parent))
            return QFileSystemModel::hasChildren(parent);
        if (rowCount(parent) > 0)
            return true;
        return QDirIterator(filePath(parent), QDir::Dirs | QDir::NoDotAndDotDot).hasNext();
    }
};

} // namespace

FolderBrowser::FolderBrowser(QWidget* parent)
    : QWidget(parent), m_icons(std::make_unique<PlainIcons>()), m_drives(new QComboBox), m_tree(new QTreeView),
      m_model(new FolderModel(this)), m_foldersLabel(new QLabel(QStringLiteral("&Directories:"))),
      m_drivesLabel(new QLabel(QStringLiteral("Dri&ves:")))
{
    m_model->setIconProvider(m_icons.get());
    // Folders are read as the tree opens them, and not watched afterwards:
    // a watched folder is read whole again for each file written into it,
    // and a batch import writes hundreds.
    m_model->setOption(QFileSystemModel::DontWatchForChanges);
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setObjectName(QStringLiteral("dirList"));
    m_drives->setObjectName(QStringLiteral("drvList"));
    m_drives->addItems(driveRoots());
    m_foldersLabel->setBuddy(m_tree);
    m_drivesLabel->setBuddy(m_drives);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_foldersLabel);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_drivesLabel);
    layout->addWidget(m_drives);

    connect(m_tree, &QTreeView::activated, this,
            [this](const QModelIndex& index) { Q_EMIT folderOpened(withSlash(m_model->filePath(index))); });
    connect(m_drives, &QComboBox::activated, this, &FolderBrowser::chooseDrive);
}

FolderBrowser::~FolderBrowser()
{
    // The model goes before the icons it uses.
    delete m_model;
}

QStringList FolderBrowser::driveRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(withSlash(volume.rootPath()));
    }
    roots.append(withSlash(QDir::homePath()));
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

QString FolderBrowser::driveOf(const QString& folder, const QStringList& roots)
{
    const QString path = withSlash(folder);
    QString best;
    for (const QString& root : roots) {
        if (path.startsWith(root) && root.size() > best.size())
            best = root;
    }
    return best;
}

bool FolderBrowser::showFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return false;
    const QString path = withSlash(info.absoluteFilePath());
    QStringList roots;
    for (int i = 0; i < m_drives->count(); ++i)
        roots.append(m_drives->itemText(i));
    m_drive = driveOf(path, roots);
    if (m_drive.isEmpty())
        m_drive = QStringLiteral("/");
    m_drives->setCurrentIndex(m_drives->findText(m_drive));
    m_tree->setRootIndex(m_model->index(bare(m_drive)));
    const QModelIndex index = m_model->index(bare(path));
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_tree->expand(index);
    return true;
}

QString FolderBrowser::highlightedFolder() const
{
    const QModelIndex index = m_tree->currentIndex();
    return withSlash(index.isValid() ? m_model->filePath(index) : m_drive);
}

void FolderBrowser::chooseDrive(int index)
{
    const QString drive = m_drives->itemText(index);
    if (!showFolder(drive)) {
        // Back to the drive of the folder shown.
        m_drives->setCurrentIndex(m_drives->findText(m_drive));
        Q_EMIT driveUnreadable(drive);
        return;
    }
    Q_EMIT folderOpened(drive);
}
