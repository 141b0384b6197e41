#pragma once

#include "document/BatchRun.h"
#include "document/PrintJob.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class ClientReturn;
class CopiesBox;
class Interaction;
class PrintStatusWindow;
class PrintSurface;
class QCheckBox;
class QPrinter;
class QPushButton;
class QRadioButton;

// A job on a printer set to a PDF file first asks where this job's file
// goes, proposing `proposal`; the save dialog asks before replacing a file.
// True when the job can go ahead: a real printer, or a file chosen.
bool choosePdfFile(QPrinter& printer, const QString& proposal, Interaction& ui);
// The PDF file proposed for the open client's job: named after its client
// file, beside it, or in the folder of the printer's last PDF.
QString clientPdfProposal(const QPrinter& printer, const ClientReturn& clientReturn);
// After a job on a printer set to a PDF file: says where the file went.
void tellPdfWritten(const QPrinter& printer, Interaction& ui);
// "Print Setup": chooses the printer, or a PDF file, and its paper. The copies
// and pages are the print dialog's own, so Setup shows none. True when the
// user chose.
bool setUpPrinter(QPrinter& printer, QWidget* parent);

// "Print Varno": what to print for the open client and how many copies, on
// the printer kept for the program's run. "Print" runs the print job with
// its status window; "Preview" shows the same pages on screen first.
class PrintDialog : public QDialog {
    Q_OBJECT

public:
    // Batch printing: the files chosen in the batch window, printed on the
    // batch's worker, and where its returns find the default letters.
    struct Batch {
        QStringList files;
        QString letterFolder;
    };

    // `currentScreenTag` names the entry screen in front: "page1", "page2",
    // "schedules", "extension", "general notes" or another screen's.
    PrintDialog(ClientReturn& clientReturn, Interaction& ui, QPrinter& printer, const QString& currentScreenTag,
                QWidget* parent = nullptr);

    // Batch mode: set by the batch window before the dialog is shown.
    void setBatch(Batch batch);
    bool batchMode() const { return m_batch.has_value(); }
    // The summary of the batch printed; nothing before.
    const std::optional<BatchRun::Summary>& batchSummary() const { return m_batchSummary; }

    // The job's letter steps; until set, letters are told as not printable.
    void setLetterPrinter(LetterPrinter letters) { m_letters = std::move(letters); }

    // The review of the open return: "Review..." closes the dialog and shows
    // it; printing a return with errors asks first whether to print anyway.
    // Until set, there is no "Review..." and no question.
    struct Review {
        std::function<void()> show;
        std::function<qsizetype()> errorCount;
    };
    void setReview(Review review);

    // What the controls ask for; copies 0 when the box holds no number.
    PrintSelection selection() const;

    // The buttons.
    void print();
    void preview();
    void setup();
    void review();
    void reject() override;

    // The status window of the last print; nothing before the first.
    PrintStatusWindow* statusWindow() const { return m_status; }

Q_SIGNALS:
    // Batch mode: the batch window is to be shown again.
    void batchWindowWanted();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PageBox {
        QCheckBox* box;
        PrintPage page;
    };

    // The selection with the copies the box holds; nothing, after telling the
    // user, when they are not a number.
    std::optional<PrintSelection> checkedSelection();
    // Says that the selection prints no page, and points at what to choose.
    void tellNothingChosen(const PrintSelection& selection);
    // False when the return has errors and the user chose not to print it.
    bool printDespiteErrors();
    // Prints the selection for the open client on `surface` and ends the
    // document. `progress` is asked before every page.
    void printOn(PrintSurface& surface, const PrintSelection& selection, PrintProgress& progress);
    // Prints the selection of every batch file on the batch's worker, with
    // its progress window.
    void printBatch(const PrintSelection& selection);
    void setPageBoxes(bool enabled, bool keepChecks);
    static void unselect(QRadioButton* option);

    ClientReturn& m_return;
    Interaction& m_ui;
    QPrinter& m_printer;
    QString m_screenTag;
    std::optional<Batch> m_batch;
    std::optional<BatchRun::Summary> m_batchSummary;
    LetterPrinter m_letters = lettersNotPrintable;
    QRadioButton* m_allPages;
    QRadioButton* m_currentPage;
    QRadioButton* m_selectedPages;
    QCheckBox* m_includeNotes;
    std::array<PageBox, 8> m_pageBoxes{};
    CopiesBox* m_copies;
    QPushButton* m_preview;
    QPushButton* m_review;
    Review m_reviewHooks;
    QList<QPushButton*> m_buttons;
    PrintStatusWindow* m_status = nullptr;
    // While the job runs and lets events through, the dialog takes no
    // second command and does not close.
    bool m_printing = false;
};
