#pragma once

#include <QWidget>

#include <memory>

class QAbstractFileIconProvider;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// A folder tree under a drive list, as the batch window and the destination
// dialog show them. The drives are the mounted file systems and the user's
// home folder; the tree shows the folders of the chosen drive. A folder is
// highlighted by a click; a double click or Enter opens it.
class FolderBrowser : public QWidget {
    Q_OBJECT

public:
    explicit FolderBrowser(QWidget* parent = nullptr);
    ~FolderBrowser() override;

    QTreeView* tree() const { return m_tree; }
    QLabel* foldersLabel() const { return m_foldersLabel; }

    // Chooses the drive that holds `folder` and highlights the folder in
    // the tree. False when it is no readable folder.
    bool showFolder(const QString& folder);
    // The highlighted folder, ending in "/".
    QString highlightedFolder() const;

    // The drive list's entries: the roots of the mounted file systems and
    // the home folder, each ending in "/".
    static QStringList driveRoots();
    // The drive of a folder: the longest entry of `roots` that holds it.
    static QString driveOf(const QString& folder, const QStringList& roots);

Q_SIGNALS:
    // A folder was opened by a double click, Enter, or a drive chosen.
    void folderOpened(const QString& folder);
    // The drive list was left with a drive that cannot be read.
    void driveUnreadable(const QString& drive);

private:
    void chooseDrive(int index);

    std::unique_ptr<QAbstractFileIconProvider> m_icons;
    QComboBox* m_drives;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
    QLabel* m_foldersLabel;
    QLabel* m_drivesLabel;
    QString m_drive;
};
