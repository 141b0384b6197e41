#pragma once

#include "model/Interaction.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The dialog that chooses an existing file to open. It lists folders by the
// bytes of their names, so a file whose name is not valid UTF-8 (written by
// another system onto a shared folder) is listed, shown with its bytes read
// as Windows-1252, and given back as a path that opens it (see FileNames).
// It works as a file dialog does: a double click or Enter opens a folder or
// the file, Backspace goes to the parent folder, a name or path typed with
// Enter opens that file or folder, and a typed pattern ("*.D15") lists what
// it matches.
class OpenFileDialog : public QDialog {
    Q_OBJECT

public:
    explicit OpenFileDialog(const Interaction::FileRequest& request, QWidget* parent = nullptr);

    // Adds a Help button that shows `help` over the dialog.
    void setHelp(std::function<void(QWidget* dialog)> help);

    // The folder listed.
    const QString& folder() const { return m_folder; }
    // Lists `path` when it is a folder that can be read; false otherwise.
    bool showFolder(const QString& path);
    // The file chosen, once the dialog was accepted.
    const QString& chosenPath() const { return m_chosen; }

private:
    void listFolder();
    void fillLookIn();
    void goToParent();
    void activate(const QTreeWidgetItem* item);
    void showCurrent(const QTreeWidgetItem* item);
    void openTyped();
    QString typedPath(const QString& typed) const;
    QStringList patterns() const;
    void choose(const QString& path);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QComboBox* m_lookIn;
    QToolButton* m_toParent;
    QTreeWidget* m_files;
    QLineEdit* m_name;
    QComboBox* m_types;
    QDialogButtonBox* m_buttons;
    QString m_folder;
    // A pattern typed into the name box, listed until another type is chosen.
    QString m_typedPattern;
    QString m_defaultSuffix;
    QString m_chosen;
};
