#pragma once

#include <QDialog>

class Interaction;
class QLineEdit;
class SettingsFile;
struct DefaultFolders;

// "Default Directories": where this year's and last year's client files are
// kept. Save writes both folders; Cancel shows the stored ones again.
class DefaultDirectoriesDialog : public QDialog {
    Q_OBJECT

public:
    DefaultDirectoriesDialog(DefaultFolders& folders, SettingsFile& settings, Interaction& ui,
                             QWidget* parent = nullptr);

    // Fills the boxes from the folders in memory.
    void showFolders();

    QLineEdit* thisYearBox() const { return m_thisYear; }
    QLineEdit* lastYearBox() const { return m_lastYear; }

    void save();
    void cancel();

protected:
    void reject() override;

private:
    void browse(QLineEdit* box);

    DefaultFolders& m_folders;
    SettingsFile& m_settings;
    Interaction& m_ui;
    QLineEdit* m_thisYear;
    QLineEdit* m_lastYear;
};
