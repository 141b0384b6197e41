#pragma once

#include "engine/ReturnReview.h"

#include <QDialog>
#include <vector>

class ClientReturn;
class Clock;
struct DefaultFolders;
class QLabel;
class QPushButton;
class QTableWidget;

// "Review of the Return": every finding on the open return, errors first
// as the review lists them, with "Go to" for the place where each is fixed.
// It stays open beside the main window while the preparer fixes the return,
// and reviews again on "Review Again" and whenever it is shown. When last
// year's file of the client is at hand (of the same name beside the return's
// file or in last year's default folder), the section "Compared with last
// year" follows under its heading.
class ReviewWindow : public QDialog {
    Q_OBJECT

public:
    ReviewWindow(const ClientReturn& clientReturn, const Clock& clock, const DefaultFolders& folders,
                 QWidget* parent = nullptr);

    // Reviews the return again and lists the findings.
    void refresh();
    const std::vector<ReturnReview::Finding>& findings() const { return m_findings; }
    QTableWidget* list() const { return m_list; }
    // "Go to" for the finding on row `row` of the list.
    void goTo(int row);

Q_SIGNALS:
    // "Go to": the main window shows the place and focuses it.
    void goToRequested(const ReturnReview::Place& place);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the findings, the section's under its heading.
    void list(const QString& lastYearPath);

    const ClientReturn& m_return;
    const Clock& m_clock;
    const DefaultFolders& m_folders;
    std::vector<ReturnReview::Finding> m_findings;
    std::vector<int> m_findingOfRow; // -1 for the section's heading
    QLabel* m_summary = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_goTo = nullptr;
};
