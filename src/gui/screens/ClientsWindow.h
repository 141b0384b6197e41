#pragma once

#include "document/ClientList.h"

#include <QWidget>

class ClientReturn;
class ClientTableFilter;
class ClientTableModel;
class Clock;
class FileCommands;
class FilePrintCommand;
class Interaction;
class PreparerProfile;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct DefaultFolders;

// "Clients": every client file of a folder and the folders below it, one row
// each, with the return's figures and state. The list fills on the batch
// worker while the window stays live; it can be sorted by any column, searched
// and narrowed by a quick filter, and the rows shown are summed in the totals
// line, exported to CSV and printed as a report. Enter or a double click opens
// the client's return; its row is read again when the return is saved.
class ClientsWindow : public QWidget {
    Q_OBJECT

public:
    ClientsWindow(ClientReturn& clientReturn, FileCommands& files, Interaction& ui, FilePrintCommand& print,
                  const DefaultFolders& folders, const PreparerProfile& profile, const Clock& clock,
                  QWidget* parent = nullptr);
    ~ClientsWindow() override;

    // Lists `folder` in place of the folder shown: the default folder of
    // this year's files until another is chosen.
    void listFolder(const QString& folder);
    // Lists the folder again (F5).
    void refresh();
    bool listing() const;

    QTableView* table() const { return m_table; }
    QTableView* totalsLine() const { return m_totals; }
    QLineEdit* searchBox() const { return m_search; }
    QComboBox* quickFilter() const { return m_filter; }
    QLabel* progressLine() const { return m_progress; }
    QPushButton* cancelButton() const { return m_cancel; }
    const ClientTableFilter& shown() const { return *m_shown; }

    // The buttons.
    void chooseFolder();
    void openSelected();
    void exportShown();
    void printShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildFilters();
    QWidget* buildButtons();
    void buildTotalsLine();
    void startListing();
    void rowsRead(const QList<ClientRow>& rows);
    void showProgress(int done, int total);
    void listingFinished(bool cancelled);
    void refreshRow(const QString& path);
    void showTotals();
    void fitColumns();

    ClientReturn& m_return;
    FileCommands& m_files;
    Interaction& m_ui;
    FilePrintCommand& m_print;
    const PreparerProfile& m_profile;
    const Clock& m_clock;
    QString m_folder;
    bool m_placed = false;
    bool m_columnsFitted = false;
    ClientListRun* m_run;
    ClientTableModel* m_rows;
    ClientTableFilter* m_shown;
    QLabel* m_folderLabel;
    QLineEdit* m_search;
    QComboBox* m_filter;
    QTableView* m_table;
    QTableView* m_totals;
    QLabel* m_progress;
    QPushButton* m_cancel;
};
