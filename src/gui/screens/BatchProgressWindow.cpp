/*
 * Shows a batch run's progress in an application-modal dialog. The static run() makes the dialog,
 * starts the run through the caller's function and waits in a local event loop until the run's
 * finished signal returns its summary. While it waits, each progressed signal updates the count,
 * current file, bar and rate. Cancel and closing both ask the run to stop, and the dialog stays on
 * screen until the run has finished.
 */
#include "gui/screens/BatchProgressWindow.h"

#include "document/BatchRun.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

BatchProgressWindow::BatchProgressWindow(BatchRun& run, const QString& title, QWidget* parent)
    : QDialog(parent), m_run(run), m_count(new QLabel), m_current(new QLabel), m_rate(new QLabel),
      m_bar(new QProgressBar), m_cancel(new QPushButton(QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmBatchProgress"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    m_count->setObjectName(QStringLiteral("lblFileCount"));
    m_current->setObjectName(QStringLiteral("lblCurrentFile"));
    m_current->setTextFormat(Qt::PlainText);
    m_rate->setObjectName(QStringLiteral("lblRate"));
    m_bar->setObjectName(QStringLiteral("barProgress"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_current);
    layout->addWidget(m_bar);
    layout->addWidget(m_rate);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(m_cancel, &QPushButton::clicked, this, &BatchProgressWindow::reject);
    connect(&m_run, &BatchRun::progressed, this, [this](const BatchRun::Progress& progress) {
        showProgress(progress.done, progress.total, progress.current, progress.filesPerSecond);
    });
    // The dialog starts empty: bar range 0 to 1 at 0 and no rate shown.
    showProgress(0, 0, QString(), 0.0);
}

BatchRun::Summary BatchProgressWindow::run(BatchRun& run, const QString& title, QWidget* parent,
                                           const std::function<void(BatchRun&)>& start)
{
    BatchProgressWindow window(run, title, parent);
    BatchRun::Summary summary;
    QEventLoop loop;
    // Connected before the run starts, so the summary from the finished signal is stored before
    // the loop is told to quit.
    connect(&run, &BatchRun::finished, &loop, [&](const BatchRun::Summary& finished) {
        summary = finished;
        loop.quit();
    });
    start(run);
    window.show();
    loop.exec();
    // The dialog is a local, so it is destroyed when run() returns.
    window.hide();
    return summary;
}

void BatchProgressWindow::showProgress(int done, int total, const QString& current, double filesPerSecond)
{
    // The count names the file now being worked on, capped at the total. For example, done 4 of 10
    // gives "File 5 of 10", and done 10 of 10 gives "File 10 of 10".
    m_count->setText(QStringLiteral("File %1 of %2").arg(std::min(done + 1, std::max(total, 1))).arg(total));
    m_current->setText(current);
    // The maximum is at least 1, so a run with no files still has a valid range.
    m_bar->setRange(0, std::max(total, 1));
    m_bar->setValue(done);
    // Rates below 10 get one decimal and higher rates none. For example, 3.25 shows as "3.3" and
    // 42.7 as "43". A rate of 0 hides the text.
    m_rate->setText(filesPerSecond > 0 ? QStringLiteral("%1 files a second")
                                             .arg(QLocale().toString(filesPerSecond, 'f', filesPerSecond < 10 ? 1 : 0))
                                       : QString());
}

// Overriding reject keeps Escape, the close box and Cancel from closing the dialog: each only
// requests a stop. The button is disabled so the stop is requested once.
void BatchProgressWindow::reject()
{
    // The run stops before its next file; the window goes with the run.
    m_run.cancel();
    m_cancel->setEnabled(false);
    m_cancel->setText(QStringLiteral("Stopping..."));
}
