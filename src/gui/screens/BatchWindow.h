#pragma once

#include "document/BatchMode.h"
#include "document/BatchRun.h"

#include <QWidget>
#include <functional>

class ClientFiles;
class ClientReturn;
class FolderBrowser;
class Interaction;
class FilePrintCommand;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
struct DefaultFolders;

// "Batch Processing": picks client files by browsing folders or by a search,
// then prints every picked return with one choice of pages, or imports every
// picked prior-year file into a destination folder. The return is in a batch
// (BatchRunning) from the opening of the window until "E&xit" or the end of
// an import.
class BatchWindow : public QWidget {
    Q_OBJECT

public:
    using Mode = BatchMode::Mode;

    BatchWindow(Mode mode, ClientReturn& clientReturn, ClientFiles& files, Interaction& ui, FilePrintCommand& print,
                const DefaultFolders& folders, QWidget* parent = nullptr);
    ~BatchWindow() override;

    Mode mode() const { return m_mode; }
    // The folder whose files the file list shows, ending in "/".
    QString currentFolder() const { return m_current; }
    // Makes `folder` the current folder: the tree highlights it, the file
    // list and the current-folder label follow.
    void openFolder(const QString& folder);
    FolderBrowser* folders() const { return m_browser; }
    // The file names of the file list, and the paths of the search's results.
    QStringList listedFiles() const;
    QStringList foundFiles() const;
    bool searched() const { return m_searched; }
    // The paths to print or import: the selected results after a search,
    // else the selected files of the file list, in list order.
    QStringList selectedPaths() const;

    // The buttons.
    void searchOrReset();
    void selectAll();
    void exitOrCancel();
    void printSelected();
    void importSelected();
    // A click on a file of the file list (`searchResult` false) or of the
    // results: the file opened as the return, its client in the
    // information box.
    void clickFile(int row, bool searchResult);

    // Imports the selected files into `folder` on the batch's worker with the
    // progress window, then ends the batch and shows the summary, with the
    // list of the files' messages when there were any. False, after telling
    // why, when the folder cannot take the files: the destination stays to
    // be chosen again.
    bool importInto(const QString& folder);

    // Shows the destination dialog; the test replaces it.
    void setDestinationChooser(std::function<void()> choose) { m_chooseDestination = std::move(choose); }

Q_SIGNALS:
    // The batch is over: "E&xit", or the end of an import.
    void batchEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when files are selected; else tells how to select them.
    bool checkSelection(const QStringList& paths);
    void search();
    void reset();
    void refreshFileList();
    void endBatch();
    void chooseDestination();
    void showInformation(const QStringList& lines);
    // Where the worker's returns find the default letters; empty for none.
    QString letterFolder() const;
    // The summary of a batch: told, or at the head of the list of its
    // messages.
    void showSummary(const QString& summary, const QList<BatchRun::Message>& messages);

    Mode m_mode;
    ClientReturn& m_return;
    ClientFiles& m_files;
    Interaction& m_ui;
    FilePrintCommand& m_print;
    QString m_current;
    QString m_searchStart;
    bool m_searched = false;
    bool m_searching = false;
    bool m_cancelSearch = false;
    bool m_ending = false;
    std::function<void()> m_chooseDestination;

    QLineEdit* m_pattern;
    QComboBox* m_types;
    QListWidget* m_fileList;
    QLabel* m_currentLabel;
    FolderBrowser* m_browser;
    QStackedWidget* m_panels;
    QLabel* m_count;
    QListWidget* m_found;
    QGroupBox* m_information;
    QLabel* m_informationLines;
    QPlainTextEdit* m_instructions;
    QPushButton* m_search;
    QPushButton* m_selectAll;
    QPushButton* m_run;
    QPushButton* m_exit;
};
