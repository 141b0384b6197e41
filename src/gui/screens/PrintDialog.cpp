/*
 * Builds the print dialog for the open return or for a batch of client files, and runs the job it
 * chooses. The dialog gathers a PrintSelection from three option buttons, the page boxes and the
 * Copies box; print then checks the copies, the chosen pages, the review's errors, the printer and
 * a PDF file name, in that order, before anything is drawn. A single return is drawn onto a
 * PrinterSurface through printOn, reported to a PrintStatusWindow through JobProgress, with the
 * buttons disabled and m_printing set so that Cancel, Escape and Review wait. A batch hands its
 * files to a BatchRun shown by BatchProgressWindow, all on one surface. The free functions set up
 * the printer and propose, ask for and report the PDF file.
 */
#include "gui/screens/PrintDialog.h"

#include "gui/screens/BatchProgressWindow.h"
#include "gui/screens/PrintPreviewWindow.h"
#include "gui/screens/PrintStatusWindow.h"
#include "gui/screens/PrinterSurface.h"
#include "gui/widgets/CopiesBox.h"
#include "model/ClientReturn.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"
#include "print/PrintFailure.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One page check box: its object name, its caption and the page it adds to the selection.
struct PageBoxInfo {
    const char* name;
    const char* caption;
    PrintPage page;
};

// The order here is the boxes' order top to bottom and the order of the selection's pages.
constexpr PageBoxInfo PageBoxes[] = {
    {"ChkPrintPage1", "Print Page 1", PrintPage::Page1},
    {"ChkPrintPage2", "Print Page 2", PrintPage::Page2},
    {"chkPrintSchedules", "Print Schedules", PrintPage::Schedules},
    {"chkPrintGeneralNotes", "Print Prep Notes", PrintPage::PrepNotes},
    {"ChkPrintExtension", "Print Extensions ", PrintPage::Extension},
    {"Chkprintformletter", "Print Form Letter", PrintPage::FormLetter},
    {"chkPrintBillingLetter", "Print Billing Letter", PrintPage::BillingLetter},
    {"chkPrintPaymentVoucher", "Print Payment Voucher", PrintPage::PaymentVoucher},
};

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The job's progress: the status window's lines and Cancel (the preview has
// none). A printer that could not be opened stops the job: its one message
// has been shown, and every further page would fail the same way.
class JobProgress : public PrintProgress {
public:
    // window is null for the preview, which then reports nothing and cannot be cancelled by the
    // user.
    JobProgress(PrintStatusWindow* window, const PrinterSurface& surface) : m_window(window), m_surface(surface) {}
    void beginCopy(const QString& name, int copy) override
    {
        if (m_window)
            m_window->beginCopy(name, copy);
    }
    void printing(const QString& line) override
    {
        if (m_window)
            m_window->printing(line);
    }
    bool cancelRequested() override { return (m_window && m_window->cancelRequested()) || m_surface.openFailed(); }

private:
    PrintStatusWindow* m_window;
    const PrinterSurface& m_surface;
};

} // namespace

// The last folder is that of the printer's previous output file, or empty when it has none.
QString clientPdfProposal(const QPrinter& printer, const ClientReturn& clientReturn)
{
    const QString lastFolder =
        printer.outputFileName().isEmpty() ? QString() : QFileInfo(printer.outputFileName()).absolutePath();
    return proposedPdfPath(clientReturn.filePath(), clientReturn.fields().text(Field::Page1_txtName), lastFolder);
}

// Asks nothing and returns true unless the printer writes PDF; returns false only when the choice
// is cancelled or empty, which stops the print.
bool choosePdfFile(QPrinter& printer, const QString& proposal, Interaction& ui)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    Interaction::FileRequest request;
    request.caption = QStringLiteral("Print to File (PDF)");
    request.filters = {QStringLiteral("PDF Files (*.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    request.proposedName = proposal;
    request.directory = QFileInfo(proposal).absolutePath();
    const std::optional<QString> path = ui.chooseSaveFile(request);
    if (!path || path->isEmpty())
        return false;
    // Stored on the printer, so the next proposal starts from this file's folder.
    printer.setOutputFileName(*path);
    return true;
}

void tellPdfWritten(const QPrinter& printer, Interaction& ui)
{
    // Silent for a real printer, and when no PDF file exists after the job.
    if (printer.outputFormat() != QPrinter::PdfFormat || !QFileInfo::exists(printer.outputFileName()))
        return;
    ui.tell(QStringLiteral("The pages were written to the PDF file\n") +
                QDir::toNativeSeparators(printer.outputFileName()) + QLatin1Char('.'),
            QStringLiteral("Print to File (PDF)"), Interaction::Icon::Information);
}

bool setUpPrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Here the dialog only chooses the printer: its button does not print.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    // The copies and the pages (range, odd or even) are chosen in the print
    // dialog, not here.
    if (auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs")))
        if (QWidget* copiesTab = dialog.findChild<QWidget*>(QStringLiteral("copiesTab"))) {
            // removeTab does not delete the page widget, so it is hidden as well.
            tabs->removeTab(tabs->indexOf(copiesTab));
            copiesTab->hide();
        }
    for (const char* pageSet : {"pageSetCombo", "pageSetLabel"})
        if (QWidget* widget = dialog.findChild<QWidget*>(QString::fromLatin1(pageSet)))
            widget->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The job prints every page it draws, as many times as its own Copies
    // box says: the printer repeats and skips nothing of its own.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    return true;
}

PrintDialog::PrintDialog(ClientReturn& clientReturn, Interaction& ui, QPrinter& printer,
                         const QString& currentScreenTag, QWidget* parent)
    : QDialog(parent), m_return(clientReturn), m_ui(ui), m_printer(printer), m_screenTag(currentScreenTag)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print Varno"));

    auto* selectionFrame = named(new QGroupBox(QStringLiteral("Print Selection")), "fraPrintSelection");
    // The three options share one group and are auto-exclusive; none is checked at first, so the
    // mode starts as None.
    m_allPages = named(new QRadioButton(QStringLiteral("Print All Pages")), "OptPrintAllPages");
    m_includeNotes = named(new QCheckBox(QStringLiteral("Include Prep Notes")), "chkIncludeGeneralNotes");
    m_currentPage = named(new QRadioButton(QStringLiteral("Print Current Page")), "OptPrintCurrentPage");
    m_selectedPages = named(new QRadioButton(QStringLiteral("Print Selected Pages")), "OptPrintSelectedPages");
    auto* options = new QVBoxLayout(selectionFrame);
    options->addWidget(m_allPages);
    auto* notesRow = new QHBoxLayout;
    notesRow->addSpacing(20);
    notesRow->addWidget(m_includeNotes);
    options->addLayout(notesRow);
    options->addWidget(m_currentPage);
    options->addWidget(m_selectedPages);
    options->addStretch();

    auto* pageFrame = named(new QGroupBox(QStringLiteral("Page Selection")), "fraPageSelection");
    auto* pages = new QVBoxLayout(pageFrame);
    // Bounded by m_pageBoxes, so PageBoxes must have at least as many entries; the boxes start
    // disabled and only Print Selected Pages enables them.
    for (size_t i = 0; i < m_pageBoxes.size(); ++i) {
        auto* box = named(new QCheckBox(QString::fromLatin1(PageBoxes[i].caption)), PageBoxes[i].name);
        box->setEnabled(false);
        pages->addWidget(box);
        m_pageBoxes[i] = {box, PageBoxes[i].page};
    }

    auto* copiesFrame = named(new QGroupBox(QStringLiteral("Copies")), "fraCopies");
    m_copies = named(new CopiesBox, "TxtCopies");
    m_copies->setAccessibleName(QStringLiteral("Copies"));
    auto* copiesRow = new QHBoxLayout(copiesFrame);
    copiesRow->addWidget(m_copies);

    auto* printButton = named(new QPushButton(QStringLiteral("Print")), "cmdPrint");
    printButton->setDefault(true);
    m_preview = named(new QPushButton(QStringLiteral("Preview")), "cmdPreview");
    m_review = named(new QPushButton(QStringLiteral("Review...")), "cmdReview");
    // Hidden until setReview supplies a show hook.
    m_review->setVisible(false);
    auto* cancelButton = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    auto* setupButton = named(new QPushButton(QStringLiteral("Setup...")), "cmdSetup");
    auto* buttons = new QVBoxLayout;
    // The buttons print disables while a job runs.
    m_buttons = {printButton, m_review, m_preview, cancelButton, setupButton};
    for (QPushButton* button : m_buttons)
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(copiesFrame);

    auto* left = new QVBoxLayout;
    left->addWidget(selectionFrame);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(pageFrame);
    layout->addLayout(buttons);

    // All Pages enables Include Prep Notes unticked and clears and disables every page box.
    connect(m_allPages, &QRadioButton::clicked, this, [this] {
        m_includeNotes->setEnabled(true);
        m_includeNotes->setChecked(false);
        setPageBoxes(false, false);
    });
    connect(m_currentPage, &QRadioButton::clicked, this, [this] { setPageBoxes(false, false); });
    // Selected Pages enables the boxes and keeps whatever ticks they hold.
    connect(m_selectedPages, &QRadioButton::clicked, this, [this] { setPageBoxes(true, true); });
    connect(printButton, &QPushButton::clicked, this, &PrintDialog::print);
    connect(m_preview, &QPushButton::clicked, this, &PrintDialog::preview);
    connect(cancelButton, &QPushButton::clicked, this, &PrintDialog::reject);
    connect(setupButton, &QPushButton::clicked, this, &PrintDialog::setup);
    connect(m_review, &QPushButton::clicked, this, &PrintDialog::review);

    // Fixed to the hint of the current layout; setReview refits when Review shows or hides.
    setFixedSize(sizeHint());
}

void PrintDialog::setBatch(Batch batch)
{
    // A set batch sends Print to printBatch and disables Current Page, Preview and Review when the
    // dialog is shown.
    m_batch = std::move(batch);
}

void PrintDialog::setReview(Review review)
{
    m_reviewHooks = std::move(review);
    m_review->setVisible(static_cast<bool>(m_reviewHooks.show));
    setFixedSize(sizeHint());
}

void PrintDialog::review()
{
    if (m_printing || !m_reviewHooks.show)
        return;
    // QDialog::reject closes the dialog without the batch signal this class's reject sends; the
    // hook runs after it closes.
    QDialog::reject();
    m_reviewHooks.show();
}

bool PrintDialog::printDespiteErrors()
{
    // A batch, or a review without an error count, prints without asking.
    if (m_batch || !m_reviewHooks.errorCount)
        return true;
    const qsizetype errors = m_reviewHooks.errorCount();
    if (errors == 0)
        return true;
    // For 3 errors the question begins "The review found 3 errors on this return"; the default
    // answer is No.
    const QString text =
        (errors == 1 ? QStringLiteral("The review found 1 error on this return")
                     : QStringLiteral("The review found %1 errors on this return").arg(errors)) +
        QStringLiteral(": the tax office may reject it or assess it wrongly. \"Review...\" lists them.\n\n"
                       "Print anyway?");
    return m_ui.ask({text, QStringLiteral("Print Varno"), Interaction::Buttons::YesNo, Interaction::Icon::Exclamation,
                     Interaction::Answer::No}) == Interaction::Answer::Yes;
}

void PrintDialog::showEvent(QShowEvent* event)
{
    if (m_batch) {
        // Clears a Current Page choice left from an earlier showing, since a batch has no current
        // page.
        unselect(m_currentPage);
        m_currentPage->setEnabled(false);
        // A preview would open the batch's files into the return; the
        // review is of the open return, not of the batch's.
        m_preview->setEnabled(false);
        m_review->setEnabled(false);
    }
    QDialog::showEvent(event);
}

void PrintDialog::setPageBoxes(bool enabled, bool keepChecks)
{
    for (const PageBox& page : m_pageBoxes) {
        page.box->setEnabled(enabled);
        // Without keepChecks every tick is cleared as well.
        if (!keepChecks)
            page.box->setChecked(false);
    }
}

void PrintDialog::unselect(QRadioButton* option)
{
    // A checked auto-exclusive radio button ignores setChecked(false); turning exclusivity off for
    // the call leaves no option checked.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

PrintSelection PrintDialog::selection() const
{
    PrintSelection selection;
    if (m_allPages->isChecked())
        selection.mode = PrintSelection::Mode::AllPages;
    else if (m_currentPage->isChecked())
        selection.mode = PrintSelection::Mode::CurrentPage;
    else if (m_selectedPages->isChecked())
        selection.mode = PrintSelection::Mode::SelectedPages;
    else
        selection.mode = PrintSelection::Mode::None;
    selection.includePrepNotes = m_includeNotes->isChecked();
    selection.currentScreenTag = m_screenTag;
    // With Page 2 and Print Payment Voucher ticked, selected is Page2 then PaymentVoucher, in the
    // table's order.
    for (const PageBox& page : m_pageBoxes)
        if (page.box->isChecked())
            selection.selected.append(page.page);
    // A copies text that is not a whole number becomes 0 here; checkedSelection refuses such a
    // text before this is reached.
    selection.copies = m_copies->copies().value_or(0);
    return selection;
}

std::optional<PrintSelection> PrintDialog::checkedSelection()
{
    // An empty copies() means the box does not hold a whole number; its text is selected so it can
    // be typed over.
    if (!m_copies->copies()) {
        m_ui.tell(QStringLiteral("The number of copies must be a whole number. Nothing was printed."),
                  QStringLiteral("Print Varno"), Interaction::Icon::Exclamation);
        m_copies->setFocus();
        m_copies->selectAll();
        return std::nullopt;
    }
    return selection();
}

void PrintDialog::print()
{
    const std::optional<PrintSelection> chosen = checkedSelection();
    if (!chosen)
        return;
    // With 0 copies the page, error, printer and PDF checks are all skipped and the job runs with
    // no copies.
    const bool anything = chosen->copies > 0;
    if (anything && pagesOfCopy(*chosen).isEmpty()) {
        tellNothingChosen(*chosen);
        return;
    }
    if (anything && !printDespiteErrors())
        return;
    if (anything) {
        // Checked before the PDF name is asked, so no file is chosen for a printer that cannot
        // print.
        if (const std::optional<QString> problem = PrinterSurface::unusable(m_printer)) {
            m_ui.tell(*problem + QStringLiteral("\n\nNothing was printed."), QStringLiteral("Print Error"),
                      Interaction::Icon::Critical);
            return;
        }
        // A batch writes one PDF: its name is asked once, proposing the file
        // printed to last (Setup's, which may be from another day).
        const QString proposal = m_batch ? m_printer.outputFileName() : clientPdfProposal(m_printer, m_return);
        if (!choosePdfFile(m_printer, proposal, m_ui))
            return;
    }
    // A batch reports its run through the batch window; the dialog itself closes as accepted.
    if (m_batch) {
        printBatch(*chosen);
        Q_EMIT batchWindowWanted();
        accept();
        return;
    }
    // A status window from an earlier print is replaced; the new one is a child of this dialog.
    delete m_status;
    m_status = new PrintStatusWindow(this);
    m_printing = true;
    // Remembered so the restore below leaves Preview and Review as disabled as they were.
    const bool previewable = m_preview->isEnabled();
    const bool reviewable = m_review->isEnabled();
    for (QPushButton* button : m_buttons)
        button->setEnabled(false);
    bool written = false;
    {
        // Surface and progress live only in this block, so both are gone before the PDF is
        // reported and the buttons come back.
        PrinterSurface surface(m_printer);
        JobProgress progress(m_status, surface);
        printOn(surface, *chosen, progress);
        written = anything && !m_batch && !surface.openFailed();
    }
    if (written)
        tellPdfWritten(m_printer, m_ui);
    m_status->hide();
    for (QPushButton* button : m_buttons)
        button->setEnabled((button != m_preview || previewable) && (button != m_review || reviewable));
    m_printing = false;
    accept();
}

void PrintDialog::tellNothingChosen(const PrintSelection& selection)
{
    QString text;
    // Print All Pages takes the focus unless a case below chooses another control.
    QWidget* focus = m_allPages;
    switch (selection.mode) {
    case PrintSelection::Mode::None:
        // Without Current Page, which a batch disables, the message names only the two options
        // that can be chosen.
        text = m_currentPage->isEnabled()
                   ? QStringLiteral("Nothing is chosen to print: choose Print All Pages, Print Current Page or "
                                    "Print Selected Pages.")
                   : QStringLiteral("Nothing is chosen to print: choose Print All Pages or Print Selected Pages.");
        break;
    case PrintSelection::Mode::SelectedPages:
        text = QStringLiteral("No page is ticked under Page Selection: tick the pages to print.");
        // Focus goes to the first page box so the pages can be ticked at once.
        focus = m_pageBoxes.front().box;
        break;
    case PrintSelection::Mode::CurrentPage:
    case PrintSelection::Mode::AllPages:
        text = QStringLiteral("The screen in front has no page of its own to print: choose Print All Pages or "
                              "Print Selected Pages.");
        break;
    }
    m_ui.tell(text + QStringLiteral(" Nothing was printed."), QStringLiteral("Print Varno"),
              Interaction::Icon::Exclamation);
    focus->setFocus();
}

void PrintDialog::printBatch(const PrintSelection& selection)
{
    m_printing = true;
    // Hidden first so the batch's progress window stands alone; one surface serves every file, so
    // a PDF batch writes one file.
    hide();
    PrinterSurface surface(m_printer);
    BatchRun run(m_ui);
    run.setLetterFolder(m_batch->letterFolder);
    m_batchSummary =
        BatchProgressWindow::run(run, QStringLiteral("Printing Clients"), parentWidget(), [&](BatchRun& started) {
            started.startPrint(m_batch->files, selection, surface, m_letters,
                               [&surface] { return surface.openFailed(); });
        });
    m_printing = false;
}

void PrintDialog::printOn(PrintSurface& surface, const PrintSelection& selection, PrintProgress& progress)
{
    // Shared by print and preview: the pages are drawn first, then the document is ended.
    RunPrintJob(surface, m_return.fields(), selection, m_ui, progress, m_letters);
    try {
        surface.endDocument();
    } catch (const PrintFailure& failure) {
        // Only a failure of endDocument is caught here, told as a print error.
        m_ui.tell(printErrorText(failure.error, QStringLiteral("The pages could not be handed to the printer.")),
                  QStringLiteral("Print Error"), Interaction::Icon::Critical);
    }
}

void PrintDialog::preview()
{
    const std::optional<PrintSelection> chosen = checkedSelection();
    if (!chosen)
        return;
    // The preview redraws the same selection on whatever printer it passes, without a status
    // window; chosen is captured by reference and outlives the window, which ends with this
    // function.
    PrintPreviewWindow window(
        m_printer,
        [this, &chosen](QPrinter& printer) {
            PrinterSurface surface(printer);
            JobProgress progress(nullptr, surface);
            printOn(surface, *chosen, progress);
        },
        this);
    // Accepting the preview runs print, which reads the dialog and checks everything again.
    if (window.exec() == QDialog::Accepted)
        print();
}

void PrintDialog::setup()
{
    // Its result is not used: the dialog stays open either way.
    setUpPrinter(m_printer, this);
}

void PrintDialog::reject()
{
    // Ignored while a job runs, so neither Cancel nor Escape closes the dialog mid-job.
    if (m_printing)
        return;
    // In batch mode closing asks for the batch window, as a finished batch print does.
    if (m_batch)
        Q_EMIT batchWindowWanted();
    QDialog::reject();
}
