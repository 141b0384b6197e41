#pragma once

#include <QDialog>
#include <functional>

class FolderBrowser;
class Interaction;

// "Browse for Destination Directory": the folder the imported files go to.
// "O.K." hands the highlighted folder to the import, which runs while the
// dialog stays up; the dialog closes when the import took the folder.
class DestinationDialog : public QDialog {
    Q_OBJECT

public:
    // `import` runs the import into the chosen folder; false keeps the dialog
    // open.
    DestinationDialog(const QString& startFolder, Interaction& ui, std::function<bool(const QString&)> import,
                      QWidget* parent = nullptr);

    void ok();

private:
    Interaction& m_ui;
    std::function<bool(const QString&)> m_import;
    FolderBrowser* m_browser;
};
