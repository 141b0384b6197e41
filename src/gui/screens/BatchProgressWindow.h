#pragma once

#include "document/BatchRun.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a batch run: "File n of N", the file under way, the rate
// and a Cancel button, which stops the run before its next file. The run
// reports a few times a second, and the window is repainted only then.
// Closing the window cancels too; it goes once the run has finished.
class BatchProgressWindow : public QDialog {
    Q_OBJECT

public:
    BatchProgressWindow(BatchRun& run, const QString& title, QWidget* parent = nullptr);

    // Starts the run with `start` and shows its progress until it has
    // finished; the events run meanwhile. Its summary.
    static BatchRun::Summary run(BatchRun& run, const QString& title, QWidget* parent,
                                 const std::function<void(BatchRun&)>& start);

    QPushButton* cancelButton() const { return m_cancel; }

    void reject() override;

private:
    void showProgress(int done, int total, const QString& current, double filesPerSecond);

    BatchRun& m_run;
    QLabel* m_count;
    QLabel* m_current;
    QLabel* m_rate;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};
